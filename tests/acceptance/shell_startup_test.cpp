// Starting the catalogue: the configuration files it makes, the trace it writes, where it
// looks for them, and what a person sees when one of them cannot be read.
#include <regex>

#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {
namespace {

TEST(ShellStartUp, FirstStartInAnEmptyDirectoryCreatesTheConfigurationEmpty) {
  TempDir dir;
  const acceptance::Run run = RunRfwin(dir.path(), ExpectMainWindow());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  for (const char* name : {"musikart.dat", "drucker.dat", "drucker.cfg"}) {
    EXPECT_TRUE(dir.Exists(name)) << name;
    EXPECT_EQ(dir.Read(name), "") << name;
  }
  // Help is read only when asked for, and no database is open yet.
  EXPECT_FALSE(dir.Exists("rfwin.hlp"));
  EXPECT_TRUE(TraceLinesStartingWith(run, "HAUPTSTEUERUNG").empty());
}

TEST(ShellStartUp, TraceNamesRecordLengthPrinterAndFreeMemoryInThatOrder) {
  TempDir dir;
  const acceptance::Run run = RunRfwin(dir.path(), ExpectMainWindow());
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const auto lines = TraceLines(run);
  ASSERT_EQ(lines.size(), 4u) << run.trace;
  EXPECT_EQ(lines[0], "Satzlänge:  892");
  EXPECT_EQ(lines[1], "Druckerdatei: " + RealPath(dir) + "/drucker.dat");
  // An empty printer table reads as a record of zero bytes, shown as blanks.
  EXPECT_EQ(lines[2], "Druckertyp  : " + std::string(25, ' '));
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(\[Freier Speicher: \] [1-9][0-9]* BYTES)")))
      << lines[3];
}

TEST(ShellStartUp, ConfigurationIsTakenFromTheStartDirectoryNotFromBesideTheProgram) {
  TempDir dir;
  // Two printers of our own; the program's directory holds a different table.
  std::string table = std::string("Eigener Drucker A") + std::string(8, ' ') +
                      std::string(45, ' ') + std::string("Eigener Drucker B") +
                      std::string(8, ' ') + std::string(45, ' ');
  dir.Write("drucker.dat", table);
  dir.Write("drucker.cfg", " 2 \r\n");
  const acceptance::Run run = RunRfwin(dir.path(), ExpectMainWindow());
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(TraceHasLine(run, "Druckerdatei: " + RealPath(dir) + "/drucker.dat")) << run.trace;
  EXPECT_TRUE(TraceHasLine(run, "Druckertyp  : Eigener Drucker B        ")) << run.trace;
  EXPECT_TRUE(dir.Exists("musikart.dat"));
  EXPECT_EQ(dir.Read("drucker.dat"), table);
  EXPECT_EQ(dir.Read("drucker.cfg"), " 2 \r\n");
}

TEST(ShellStartUp, StartedInASubdirectoryItKeepsItsConfigurationThere) {
  TempDir dir;
  dir.Write("sammlung/platzhalter", "");
  std::filesystem::remove(dir / "sammlung/platzhalter");
  const acceptance::Run run = RunRfwin(dir / "sammlung", ExpectMainWindow());
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(dir.Exists("sammlung/musikart.dat"));
  EXPECT_TRUE(dir.Exists("sammlung/drucker.cfg"));
  EXPECT_FALSE(dir.Exists("musikart.dat"));
}

TEST(ShellStartUp, AnUnreadableConfigurationFileIsNamedInAnErrorBoxAndEndsTheProgram) {
  TempDir dir;
  std::filesystem::create_directory(dir / "musikart.dat");
  const std::string scenario =
      "expect dialog \"FEHLER\"\n"
      // The start picture is gone and the resources are loaded; the main window is not there.
      "expect title " +
      Quote(kBaseTitle + " - [keine Datei]") +
      "\n"
      "expect text 1001 " +
      Quote("Die Datei <" + RealPath(dir) +
            "/musikart.dat> konnte nicht bearbeitet werden:\r\nIst ein Verzeichnis") +
      "\n"
      "expect focus 1002\n"
      "click 1002\n"
      "expect dialog \"HAUPTMENUE\"\n";  // never reached: the program ends after OK
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 1) << run.errors;
  EXPECT_EQ(run.errors.find("HAUPTMENUE"), std::string::npos) << run.errors;
  EXPECT_FALSE(TraceHasLine(run, "Druckerdatei: " + RealPath(dir) + "/drucker.dat"));
}

}  // namespace
}  // namespace rf::acceptance
