// The catalogue file: its carriers' lines with their escapes, the policy that names its one
// script and its one style by their hashes, texts that could end the script element, and
// rfkatalog's command line.
#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/rfkatalog.h"
#include "common/cp437.h"
#include "store/record_store.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/temp_dir.h"

namespace rf::catalogue {
namespace {

using acceptance::Disc;

class CatalogueFile : public ::testing::Test {
 protected:
  // Opens a database of these carriers as `db_`.
  void Open(const std::vector<Disc>& discs) {
    std::string bytes;
    for (const Disc& d : discs)
      bytes += acceptance::Bytes(acceptance::Record(d));
    dir_.Write("S.DB", bytes);
    DatenbankOeffnen(db_, dir_ / "S.DB");
  }
  void TearDown() override { DatenbankSchliessen(db_); }

  testing::TempDir dir_;
  Database db_;
};

TEST_F(CatalogueFile, EachCarrierIsALineOfItsFieldsWithControlsAndBackslashesEscaped) {
  Carrier odd = acceptance::Record({.artist = "A\\B", .title = "Tab\there"});
  odd.bytes[kBemerkung1.offset] = '\n';
  odd.bytes[kBemerkung2.offset] = '\r';
  std::string bytes = acceptance::Bytes(acceptance::Record({.medium = "CD",
                                                            .genre = "Rock",
                                                            .artist = "Ärzte",
                                                            .title = "Für",
                                                            .year = "1998",
                                                            .recording = "live",
                                                            .label = "Tonwerk",
                                                            .remark1 = "eins",
                                                            .remark3 = "drei",
                                                            .wert = -350,
                                                            .tracks = {"", "Zwei"}}));
  bytes += acceptance::Bytes(odd);
  dir_.Write("S.DB", bytes);
  DatenbankOeffnen(db_, dir_ / "S.DB");
  EXPECT_EQ(KatalogDaten(db_),
            "CD\tRock\t1998\t-350\tlive\teins\t\tdrei\tÄrzte\tFür\tTonwerk\t\tZwei\n"
            "\t\t\t0\t\t\\0A\t\\0D\t\tA\\5CB\tTab\\09here\t");
}

TEST_F(CatalogueFile, ThePolicyNamesTheFilesOwnScriptAndStyleByTheirHashes) {
  Open({{.artist = "Morlands"}});
  const std::string file = KatalogDatei(db_, "S.DB", {});
  std::smatch policy;
  ASSERT_TRUE(std::regex_search(
      file, policy,
      std::regex("content=\"default-src 'none'; script-src 'sha256-([^']+)'; style-src "
                 "'sha256-([^']+)'; img-src 'none'; base-uri 'none'; form-action 'none'\"")));
  const auto between = [&file](const std::string& open, const std::string& close) {
    const auto from = file.find(open) + open.size();
    return file.substr(from, file.find(close, from) - from);
  };
  EXPECT_EQ(policy[1], Sha256Base64(between("<script>", "</script>")));
  EXPECT_EQ(policy[2], Sha256Base64(between("<style>", "</style>")));
  EXPECT_NE(file.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
}

// A carrier's text must not end the element that carries the data, nor any other.
TEST_F(CatalogueFile, NoTextOfACarrierEndsAnElementOrOpensACommentInTheFile) {
  Open({{.artist = "</script><!--", .title = "<script>alert(1)</script>", .label = "x]]>"}});
  const std::string file = KatalogDatei(db_, "</TITLE>.DB", {});
  EXPECT_EQ(file.find("<!--"), std::string::npos);
  EXPECT_EQ(file.find("</TITLE>"), std::string::npos);
  // Two scripts: the data and the program, each ended once.
  std::size_t ends = 0;
  for (auto at = file.find("</script"); at != std::string::npos; at = file.find("</script", at + 1))
    ++ends;
  EXPECT_EQ(ends, 2u);
  EXPECT_EQ(file.find("<script>alert"), std::string::npos);
}

TEST(Base64, EncodesAsTheStandardSays) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
  for (const auto& c : cases)
    EXPECT_EQ(Base64(c.in), c.out) << c.in;
  EXPECT_EQ(Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

struct Ran {
  int status;
  std::string out, err;
};

Ran Rfkatalog(std::vector<std::string> args) {
  args.insert(args.begin(), "rfkatalog");
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = RunRfkatalog(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(Rfkatalog, WritesTheFileBesideTheDatabaseOrWhereItIsTold) {
  testing::TempDir dir;
  dir.Write("sammlung.db", acceptance::Bytes(acceptance::Record({.artist = "Morlands"})));
  const Ran beside = Rfkatalog({dir / "sammlung.db"});
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, "Katalog geschrieben: " + (dir / "sammlung.html") + " (1 Tonträger)\n");
  EXPECT_NE(dir.Read("sammlung.html").find("<title>Katalog SAMMLUNG.DB</title>"),
            std::string::npos);
  const Ran told = Rfkatalog({dir / "sammlung.db", dir / "unterwegs.html"});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_TRUE(dir.Exists("unterwegs.html"));
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"sammlung.db", "sammlung.html", "unterwegs.html"}));
}

TEST(Rfkatalog, AnswersUsageAndFailuresWithTheirStatus) {
  testing::TempDir dir;
  const Ran help = Rfkatalog({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Aufruf: rfkatalog DATENBANK [DATEI]\n")) << help.out;
  const Ran version = Rfkatalog({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("rfkatalog ")) << version.out;
  const Ran none = Rfkatalog({});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(none.err.starts_with("Aufruf: ")) << none.err;
  const Ran missing = Rfkatalog({dir / "FEHLT.DB"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "rfkatalog: " + (dir / "FEHLT.DB") + ": Datei nicht gefunden\n");
  EXPECT_EQ(dir.Names(), std::set<std::string>{});
}

// An option the program does not know is a wrong command line, never the name of a file to
// write the catalogue to or to read as the database.
TEST(Rfkatalog, AnUnknownOptionIsAWrongCommandLine) {
  testing::TempDir dir;
  dir.Write("S.DB", acceptance::Bytes(acceptance::Record({.artist = "Morlands"})));
  const std::vector<std::vector<std::string>> cases = {
      {dir / "S.DB", "--help"}, {dir / "S.DB", "--force"}, {"--force", dir / "S.DB"}, {"--bogus"}};
  for (const auto& args : cases) {
    const Ran ran = Rfkatalog(args);
    EXPECT_EQ(ran.status, 2) << args.back();
    EXPECT_TRUE(ran.err.starts_with("Aufruf: ")) << ran.err;
    EXPECT_EQ(ran.out, "") << args.back();
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"S.DB"});
}

// A name with a character the catalogue's code page lacks would reach the system with "?" in
// its place, which names another file: the catalogue of another database, or written over
// another file, must not come of it.
TEST(Rfkatalog, RefusesANameItCouldOnlyReachAsAnotherFile) {
  testing::TempDir dir;
  const std::string morlands = acceptance::Bytes(acceptance::Record({.artist = "Morlands"}));
  dir.Write("S.DB", morlands);
  dir.Write("?.DB", acceptance::Bytes(acceptance::Record({.artist = "Oktan"})));
  dir.Write("?.html", "alt");
  const std::vector<std::vector<std::string>> cases = {
      {dir / "S.DB", dir / "Katalog-€.html"},
      {dir / "S.DB", dir / "Б.html"},
      {dir / "Б.DB", dir / "k.html"},
  };
  for (const auto& args : cases) {
    const std::string& odd = args[0].find("Б") != std::string::npos ? args[0] : args[1];
    const Ran ran = Rfkatalog(args);
    EXPECT_EQ(ran.status, 1) << odd;
    EXPECT_EQ(ran.err, "rfkatalog: " + odd +
                           ": Der Name enthält ein Zeichen, das Codepage 437 nicht "
                           "kennt\n");
  }
  EXPECT_EQ(dir.Read("?.html"), "alt");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"S.DB", "?.DB", "?.html"}));
}

// The largest amount a Wert takes from the entry, twice: their sum is beyond 64 bits, and the
// statistics in the file must show it, not a number wrapped around.
TEST(Rfkatalog, TheStatisticsAddAmountsBeyondSixtyFourBits) {
  testing::TempDir dir;
  const Disc largest{.medium = "CD", .wert = 9'223'372'036'854'775'799};
  dir.Write("S.DB", acceptance::Bytes(acceptance::Record(largest)) +
                        acceptance::Bytes(acceptance::Record(largest)));
  const Ran ran = Rfkatalog({dir / "S.DB"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string file = dir.Read("S.html");
  for (const char* name : {"Alle Tonträger", "CD"}) {
    EXPECT_NE(file.find("<th scope=\"row\">" + std::string(name) +
                        "</th><td class=\"zahl\">2</td><td "
                        "class=\"zahl\">%184.467.440.737.095.515,98</td>"),
              std::string::npos)
        << name;
  }
}

// A slip of the hand that names the database as the file, by whatever path, or a database whose
// name already ends in .html, must not put the catalogue in the collection's place.
TEST(Rfkatalog, NeverWritesOverTheDatabase) {
  testing::TempDir dir;
  const std::string carriers = acceptance::Bytes(acceptance::Record({.artist = "Morlands"}));
  dir.Write("S.DB", carriers);
  dir.Write("s.html", carriers);
  const struct {
    std::vector<std::string> args;
    std::string database;
  } cases[] = {
      {{dir / "S.DB", dir / "S.DB"}, "S.DB"},
      {{dir / "S.DB", dir.path() + "/./S.DB"}, "S.DB"},
      {{dir / "s.html"}, "s.html"},
  };
  for (const auto& c : cases) {
    const Ran ran = Rfkatalog(c.args);
    EXPECT_EQ(ran.status, 1) << c.args.back();
    EXPECT_EQ(ran.err, "rfkatalog: " + c.args.back() +
                           ": ist die Datenbank; der Katalog braucht eine andere Datei\n");
    EXPECT_EQ(dir.Read(c.database), carriers) << c.args.back();
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"S.DB", "s.html"}));
}

}  // namespace
}  // namespace rf::catalogue
