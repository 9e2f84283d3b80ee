// The statistics and the catalogue for the road as a person chooses them in rfwin's menu: the
// statistics are made from the open database (the trace counts them), and the catalogue file is
// written where the save dialog says, with ".html" added, replacing a file only when the person
// agrees.
#include <set>
#include <string>

#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

std::string ThreeCarriers() {
  return File({{.medium = "CD", .artist = "Morlands", .title = "Fallen", .wert = 1250},
               {.medium = "LP", .artist = "Oktan", .title = "Weit"},
               {.medium = "CD", .artist = "Ärzte", .title = "Jazz ist anders"}});
}

// The files the run left in the directory besides its configuration files (*.cfg, *.dat): a
// temporary left behind would show here.
std::set<std::string> Left(const TempDir& dir) {
  std::set<std::string> names;
  for (const std::string& name : dir.Names()) {
    if (!name.ends_with(".cfg") && !name.ends_with(".dat"))
      names.insert(name);
  }
  return names;
}

acceptance::Run InMainWindow(const TempDir& dir, const std::string& steps) {
  dir.Write("NEU.DB", ThreeCarriers());
  return RunRfwin(dir.path(),
                  OpenDatabase("neu") + steps + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

TEST(CatalogueProgram, TheStatisticsAreMadeFromTheOpenDatabase) {
  TempDir dir;
  const acceptance::Run run = InMainWindow(dir, "menu 36\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_NE(run.trace.find("Routine: STATISTIK...\nStatistik:  3 Tonträger"), std::string::npos)
      << run.trace;
}

TEST(CatalogueProgram, TheCatalogueFileIsWrittenWhereTheDialogSaysWithItsEnding) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"unterwegs", "unterwegs.html"},
      {"Handy.HTML", "Handy.HTML"},
      {"liste.txt", "liste.txt.html"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run = InMainWindow(dir, "menu 37\ndump\nfile " + Quote(c.typed) + "\n");
    ASSERT_EQ(run.exitStatus, 0) << c.typed << ": " << run.errors;
    EXPECT_NE(run.errors.find("save file dialog \"Katalog für unterwegs speichern\" directory " +
                              Quote(RealPath(dir)) + " name \"NEU.html\""),
              std::string::npos)
        << run.errors;
    const std::string file = dir.Read(c.written);
    EXPECT_NE(file.find("<title>Katalog NEU.DB</title>"), std::string::npos) << c.typed;
    EXPECT_NE(run.trace.find("Katalog geschrieben: "), std::string::npos) << run.trace;
    EXPECT_EQ(Left(dir), (std::set<std::string>{"NEU.DB", c.written})) << c.typed;
  }
}

TEST(CatalogueProgram, AnExistingFileIsReplacedOnlyWhenThePersonAgrees) {
  const struct {
    const char* answer;
    bool replaced;
  } cases[] = {{"click 1003", false}, {"click 1002", true}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.html", "alt");
    const acceptance::Run run = InMainWindow(
        dir, "menu 37\nfile \"NEU.html\"\nexpect dialog \"JN\"\n" + std::string(c.answer) + "\n");
    ASSERT_EQ(run.exitStatus, 0) << c.answer << ": " << run.errors;
    EXPECT_EQ(dir.Read("NEU.html") != "alt", c.replaced) << c.answer;
    EXPECT_EQ(Left(dir), (std::set<std::string>{"NEU.DB", "NEU.html"})) << c.answer;
  }
}

}  // namespace
}  // namespace rf::acceptance
