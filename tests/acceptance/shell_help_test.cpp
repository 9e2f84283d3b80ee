// The help index and the topics it shows, from help files made for each case.
#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {
namespace {

// The brackets are empty here, while kNoDatabaseTitle has [keine Datei] in them, so ending a
// scenario with ExpectMainWindow also checks that this title is gone.
const std::string kIndexTitle = kBaseTitle + " - [] - HILFE-INDEX";

TEST(ShellHelp, IndexListsTheTopicsAndShowsEachWithItsLines) {
  TempDir dir;
  // A line starting with $ opens a topic and closes the one before it. The last $ only closes $B
  // and is not listed, so three such lines give two entries. CrLfLines converts no characters, so
  // these texts keep to ASCII.
  dir.Write("rfwin.hlp",
            CrLfLines({"$A", "erste Zeile", "zweite Zeile", "$B", "dritte Zeile", "$"}));
  // The control numbers depend on the dialog on top: 101 is the list in HILFEAUSWAHL but the text
  // in HILFE, and 102 shows a topic in the first but closes the second. 103 leaves the index.
  const std::string scenario =
      "menu 43\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "expect title " +
      Quote(kIndexTitle) +
      "\n"
      "expect focus 101\n"
      "expect count 101 2\n"
      "expect line 101 0 \"$A\"\n"
      "expect line 101 1 \"$B\"\n"
      // Show without a selection does nothing.
      "click 102\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "select 101 0\n"
      "click 102\n"
      "expect dialog \"HILFE\"\n"
      "expect text 101 \"erste Zeile\\r\\nzweite Zeile\\r\\n\"\n"
      "expect focus 102\n"
      // The help window ignores Esc, F1 and closing.
      "key Esc\nkey F1\nclose\n"
      "expect dialog \"HILFE\"\n"
      "click 102\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      // A double click shows the topic at once.
      "dblclick 101 1\n"
      "expect dialog \"HILFE\"\n"
      "expect text 101 \"dritte Zeile\\r\\n\"\n"
      "click 102\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "key Esc\nclose\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "click 103\n" +
      // The title set by the index stays until the loop sets it again.
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // Each topic shown leaves an empty line, then its key and its list line counted from 0. The
  // whole rest of the trace is compared, so the click on 102 without a selection must leave
  // nothing.
  EXPECT_EQ(TraceAfter(run, MainLoopTrace(273, 43, 43)),
            (std::vector<std::string>{"", "$A 0", "", "$B 1"}));
}

TEST(ShellHelp, WithoutTheEndMarkTheLastTopicIsNotListed) {
  TempDir dir;
  // Nothing closes $B here; $A still counts because the $B line closes it.
  dir.Write("rfwin.hlp", CrLfLines({"$A", "erste Zeile", "zweite Zeile", "$B", "dritte Zeile"}));
  const std::string scenario =
      "menu 43\n"
      "expect count 101 1\n"
      "expect line 101 0 \"$A\"\n"
      "dblclick 101 0\n"
      "expect dialog \"HILFE\"\n"
      "expect text 101 \"erste Zeile\\r\\nzweite Zeile\\r\\n\"\n"
      "click 102\n"
      "click 103\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
}

TEST(ShellHelp, ALowerCaseKeyIsListedButItsTopicIsNeverFound) {
  TempDir dir;
  // The second topic shows that the index still works after the failed lookup of the first.
  dir.Write("rfwin.hlp", CrLfLines({"$gross", "nie gezeigt", "$GROSS2", "gezeigt", "$"}));
  const std::string scenario =
      "menu 43\n"
      "expect line 101 0 \"$gross\"\n"
      "dblclick 101 0\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "dblclick 101 1\n"
      "expect dialog \"HILFE\"\n"
      "expect text 101 \"gezeigt\\r\\n\"\n"
      "click 102\n"
      "click 103\n";
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The failed lookup shows only in the trace, as a message after its key line; no box opens.
  EXPECT_EQ(
      TraceAfter(run, MainLoopTrace(273, 43, 43)),
      (std::vector<std::string>{"", "$gross 0", "Keine Hilfe für Schlüsselwort $gross vorhanden!",
                                "", "$GROSS2 1"}));
}

TEST(ShellHelp, WithoutAHelpFileTheIndexIsEmptyAndNoFileIsMade) {
  TempDir dir;
  const std::string scenario =
      "menu 43\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "expect count 101 0\n"
      "click 102\n"
      "expect dialog \"HILFEAUSWAHL\"\n"
      "click 103\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // A first start creates musikart.dat and the printer files empty; the help file must not appear
  // that way, even once the index has asked for it.
  EXPECT_FALSE(dir.Exists("rfwin.hlp"));
}

TEST(ShellHelp, OurHelpFileHasATopicForEveryDialog) {
  TempDir dir;
  std::filesystem::copy_file(std::filesystem::path(RF_SOURCE_DIR) / "resources/rfwin.hlp",
                             dir / "rfwin.hlp");
  const char* keys[] = {"$EINGABE-PLATTENTITEL", "$EINGABE-EINZELTITEL", "$PLATTENTITEL ÄNDERN",
                        "$EINZELTITEL ÄNDERN",   "$EINGABE-MUSIKART",    "$MUSIKART SUCHEN",
                        "$PLATTEN SUCHEN",       "$PLATTENAUSWAHL",      "$PLATTENAUSWAHL LISTE",
                        "$DRUCKERAUSWAHL",       "$LISTENOPTIONEN",      "$EXPORTIEREN",
                        "$IMPORTIEREN",          "$STATISTIK",           "$KATALOG FÜR UNTERWEGS"};
  const int count = static_cast<int>(std::size(keys));
  std::string scenario = "menu 43\nexpect count 101 " + std::to_string(count) + "\n";
  // Each round closes its topic with 102, so the index is on top again for the next one.
  for (int i = 0; i < count; ++i) {
    scenario += "expect line 101 " + std::to_string(i) + " " + Quote(keys[i]) + "\n";
    scenario += "dblclick 101 " + std::to_string(i) + "\nexpect dialog \"HILFE\"\nclick 102\n";
  }
  scenario += "click 103\n";
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(TraceLinesStartingWith(run, "Keine Hilfe").empty()) << run.trace;
}

}  // namespace
}  // namespace rf::acceptance
