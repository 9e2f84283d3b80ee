// The scenario format, and scenarios played from outside against rfgui-demo: the exit status,
// the events the program saw and the one line a failed expectation leaves.
#include <gtest/gtest.h>

#include <string>

#include "gui/headless/scenario.h"
#include "gui/service.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace rf::gui::headless {
namespace {

// Checks the scenario format in two ways. The first tests hand text straight to ParseScenario and
// compare the resulting steps, or the whole message of the ServiceError it throws. The later ones
// write the text into a temporary directory and let RunDemo start rfgui-demo as a separate
// process, so they see only its exit status, its output and its error text. In those runs a click
// or key that reaches the program shows as an event line, while expect steps print nothing and
// show only through the status: 0 when the scenario holds, 3 when a step fails.
struct ErrorCase {
  std::string text;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Only the text is printed, with its line breaks escaped, which keeps the parameter
// readable on one line.
void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.text);
}

class ScenarioErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScenarioErrorTest, LineThatIsNotAStepIsReportedWithItsNumber) {
  try {
    ParseScenario(GetParam().text, "s.txt");
    // FAIL records the failure and returns; it throws nothing, so the handler below cannot swallow
    // it. An exception of another type passes the handler and is reported by GoogleTest itself.
    FAIL() << "parsed: " << GetParam().text;
  } catch (const ServiceError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrorTest,
    ::testing::Values(
        ErrorCase{"# start\n\nclick\n", "s.txt:3: expected a control identifier"},
        ErrorCase{"click x\n", "s.txt:1: expected a control identifier, found x"},
        ErrorCase{"click 1 2\n", "s.txt:1: unexpected 2 at the end of the step"},
        ErrorCase{
            "key F13\n",
            "s.txt:1: unknown key F13 (F1 ... F12, Esc, Enter, Tab, Up, Down, Left, Right, Home, E"
            "nd, Backspace, Delete; Shift+ with Tab, Left, Right, Home, End; Alt+ with a letter)"},
        ErrorCase{
            "key Shift+F4\n",
            "s.txt:1: unknown key Shift+F4 (F1 ... F12, Esc, Enter, Tab, Up, Down, Left, Right, "
            "Home, E"
            "nd, Backspace, Delete; Shift+ with Tab, Left, Right, Home, End; Alt+ with a letter)"},
        ErrorCase{
            "key Shift\n",
            "s.txt:1: unknown key Shift (F1 ... F12, Esc, Enter, Tab, Up, Down, Left, Right, Home, "
            "E"
            "nd, Backspace, Delete; Shift+ with Tab, Left, Right, Home, End; Alt+ with a letter)"},
        ErrorCase{
            "key Alt+Wx\n",
            "s.txt:1: unknown key Alt+Wx (F1 ... F12, Esc, Enter, Tab, Up, Down, Left, Right, "
            "Home, E"
            "nd, Backspace, Delete; Shift+ with Tab, Left, Right, Home, End; Alt+ with a letter)"},
        ErrorCase{"write \"\"\n", "s.txt:1: write needs at least one character"},
        ErrorCase{"write abc\n",
                  "s.txt:1: expected the characters to type in double quotes, found abc"},
        ErrorCase{"type 101 Morlands\n",
                  "s.txt:1: expected a text in double quotes, found Morlands"},
        ErrorCase{"type 101 \"Morlands\n", "s.txt:1: a quoted text is not closed"},
        ErrorCase{"type 101 \"a\\qb\"\n", "s.txt:1: unknown escape \\q in a quoted text"},
        ErrorCase{"expect colour 1\n",
                  "s.txt:1: unknown expectation colour (dialog, title, text, check, focus, "
                  "count, line, selected)"},
        ErrorCase{"expect line 107 0\n", "s.txt:1: expected a text"}));

// The text is escaped twice, once for C++ and once for the scenario, so \\\" here reaches the
// parser as \" and ends up as a plain quote.
TEST(ScenarioTest, StepsKeepTheirLineAndSourceAndTextsBecomeCp437) {
  const auto steps = ParseScenario(
      "menu 21   # F4 would do too\n"
      "\n"
      "type 111 \"Grün \\\"live\\\"\\r\\n\\t\\\\\"\n"
      "key esc\n"
      "expect selected 107 -1\n",
      "s.txt");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, Step::Kind::kMenu);
  EXPECT_EQ(steps[0].id, 21);
  // The source is the step alone: the trailing comment and the spaces before it are cut off.
  EXPECT_EQ(steps[0].source, "menu 21");
  EXPECT_EQ(steps[1].line, 3);
  // The two UTF-8 bytes of ü become the one byte 0x81. The hex escape ends there because n is no
  // hex digit.
  EXPECT_EQ(steps[1].text, "Gr\x81n \"live\"\r\n\t\\");
  EXPECT_EQ(steps[2].key, kVkEscape);
  EXPECT_EQ(steps[3].number, -1);
}

// One key step as written, with the key code and Shift state it must give.
struct KeyNameCase {
  const char* step;
  std::int16_t key;
  bool shift;
};

TEST(ScenarioTest, KeyStepsNameTheArrowsCaretKeysAndShiftInAnyCase) {
  const KeyNameCase cases[] = {
      {"key Up", kVkUp, false},          {"key down", kVkDown, false},
      {"key LEFT", kVkLeft, false},      {"key Right", kVkRight, false},
      {"key Tab", kVkTab, false},        {"key Shift+Tab", kVkTab, true},
      {"key shift+TAB", kVkTab, true},   {"key Home", kVkHome, false},
      {"key end", kVkEnd, false},        {"key Shift+Left", kVkLeft, true},
      {"key Backspace", kVkBack, false}, {"key Del", kVkDelete, false},
  };
  for (const KeyNameCase& c : cases) {
    SCOPED_TRACE(c.step);
    // The text has no line break at its end, so this also shows that an unfinished last line
    // counts as a step.
    const auto steps = ParseScenario(c.step, "s.txt");
    // ASSERT, because steps[0] is read next and must exist.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, Step::Kind::kKey);
    EXPECT_EQ(steps[0].key, c.key);
    EXPECT_EQ(steps[0].shift, c.shift);
  }
}

// One write line becomes five steps: the characters Mörl, Tab, the characters Titel, and two
// Returns. The pair \r\n makes one Return and the lone \n the other; with the Alt+w step before
// them that is six.
TEST(ScenarioTest, WriteTypesCharactersWithTabAndLineBreakAsTheirKeys) {
  const auto steps = ParseScenario("key Alt+w\nwrite \"Mörl\\tTitel\\r\\n\\n\"\n", "s.txt");
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].kind, Step::Kind::kAccessKey);
  EXPECT_EQ(steps[0].text, "w");
  EXPECT_EQ(steps[1].kind, Step::Kind::kChars);
  EXPECT_EQ(steps[1].text, "M\x94rl");
  EXPECT_EQ(steps[2].key, kVkTab);
  EXPECT_EQ(steps[3].text, "Titel");
  EXPECT_EQ(steps[4].key, kVkReturn);
  EXPECT_EQ(steps[5].key, kVkReturn);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].line, 2);
    EXPECT_EQ(steps[i].source, "write \"Mörl\\tTitel\\r\\n\\n\"");
  }
}

// The reverse of what the parser does to a quoted text: byte 0x81 becomes ü again, and quote,
// backslash, CR, LF and tab get their escapes back.
TEST(ScenarioTest, QuotedShowsCp437AsUtf8WithTheEscapesOfTheFormat) {
  EXPECT_EQ(Quoted("Gr\x81n \"x\"\r\n\t\\"), "\"Grün \\\"x\\\"\\r\\n\\t\\\\\"");
}

// Runs rfgui-demo in the directory with the scenario, as a person's session from outside.
testing::ProgramRun RunDemo(const testing::TempDir& dir, const std::string& scenario) {
  // Must be written before the program starts. The display setting names it relative to the run's
  // directory, and the same short name heads the error lines, as in scenario.txt:3.
  dir.Write("scenario.txt", scenario);
  return testing::RunCommand(
      dir.path(), "RFWIN_DISPLAY=headless:scenario.txt exec '" RF_BINARY_DIR "/bin/rfgui-demo'");
}

testing::ProgramRun RunDemo(const std::string& scenario) {
  // The unnamed TempDir lives until the end of the full expression, so it outlasts the run. A test
  // that needs the path afterwards has to hold its own.
  return RunDemo(testing::TempDir(), scenario);
}

TEST(DemoScenarioTest, EveryKindOfControlIsDrivenByAScenarioFile) {
  const testing::ProgramRun run = RunDemo(R"(# the whole dialog once
expect title "rfgui-demo"
expect dialog "DEMOHAUPT"
key F4
expect dialog "DEMODIALOG"
expect focus 101
type 101 "Motörhead"
click 150
expect line 130 0 "Motörhead"
select 130 0
click 113
expect check 111 0
expect check 113 1
click 114
expect check 114 1
click 120
click 121
click 141
click 140
dblclick 131 2
expect text 104 "Jazz"
type 105 "eins"
type 143 "abc"
expect text 143 "ABC"
key Tab
expect focus 150
key Enter
expect count 130 2
key F5
key F1
click 1
expect dialog "DEMOHAUPT"
close
)");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The whole output is compared, so a missing, extra or reordered event fails. The dblclick gives
  // two events for 131, ending in 1 and 2, each followed by a selected line. Enter on the focused
  // 150 gives the same event as clicking it, which adds the second entry that count 130 expects.
  EXPECT_EQ(run.out,
            "picture 64 48\n"
            "event 256 115 0 62 DEMOHAUPT\n"
            "event 273 150 0 0 DEMODIALOG\n"
            "added 130 0 \"Motörhead\"\n"
            "event 273 130 0 1 DEMODIALOG\n"
            "selected 130 0 \"Motörhead\"\n"
            "event 273 113 0 0 DEMODIALOG\n"
            "event 273 114 0 0 DEMODIALOG\n"
            "event 273 120 0 0 DEMODIALOG\n"
            "event 273 121 0 0 DEMODIALOG\n"
            "event 273 141 0 0 DEMODIALOG\n"
            "event 273 140 0 0 DEMODIALOG\n"
            "event 273 131 0 1 DEMODIALOG\n"
            "selected 131 2 \"Jazz\"\n"
            "event 273 131 0 2 DEMODIALOG\n"
            "selected 131 2 \"Jazz\"\n"
            "event 273 150 0 0 DEMODIALOG\n"
            "added 130 1 \"Motörhead\"\n"
            "event 256 116 0 63 DEMODIALOG\n"
            "event 256 112 0 59 DEMODIALOG\n"
            "help\n"
            "event 273 1 0 0 DEMODIALOG\n"
            "ok 101 \"Motörhead\" 104 \"Jazz\" 105 \"eins\" 143 \"ABC\" 111 0 112 0 113 1 114 1 "
            "120 1 121 1 141 1 130 0 131 2\n"
            "dialog closed\n"
            "event 274 -4000 0 0 DEMOHAUPT\n"
            "end\n");
}

TEST(DemoScenarioTest, TabEntersTheRadioGroupAtItsCheckedButtonAndArrowsCheckAsTheyMove) {
  // The check moves from 111 to 112 with Down, to 113 with Right, round to 111 with Down and back
  // to 113 with Up.
  const testing::ProgramRun run = RunDemo(R"(key F4
key Tab
key Tab
key Tab
expect focus 111        # the button the demo checked, not the group's first by chance
key Down
expect focus 112
expect check 111 0
expect check 112 1
key Right
key Down                # from the last button round to the first
expect check 111 1
key Up                  # and back
expect focus 113
expect check 113 1
key Tab
expect focus 114        # the rest of the group is no stop
key Down                # alone in its group: nothing to move to
expect focus 114
expect check 114 0
key Shift+Tab
expect focus 113        # back into the group at its checked button
key Shift+Tab
expect focus 105
key Tab
expect focus 113
click 1
)");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // The four arrow moves appear as events for 112, 113, 111 and 113. The Down on 114, which has
  // nowhere to go, must leave no event, and neither do the Tab steps.
  EXPECT_EQ(run.out,
            "picture 64 48\n"
            "event 256 115 0 62 DEMOHAUPT\n"
            "event 273 112 0 0 DEMODIALOG\n"
            "event 273 113 0 0 DEMODIALOG\n"
            "event 273 111 0 0 DEMODIALOG\n"
            "event 273 113 0 0 DEMODIALOG\n"
            "event 273 1 0 0 DEMODIALOG\n"
            "ok 101 \"\" 104 \"\" 105 \"\" 143 \"\" 111 0 112 0 113 1 114 0 120 0 121 0 141 0 "
            "130 -1 131 1\n"
            "dialog closed\n");
}

TEST(DemoScenarioTest, ExpectationThatFailsOnPurposeEndsWithStatusThreeAndOneLine) {
  const testing::ProgramRun run = RunDemo(
      "key F4\n"
      "type 101 \"Morlands\"\n"
      "expect text 101 \"Moorlands\"   # wrong on purpose\n"
      "click 1\n");
  EXPECT_EQ(run.status, 3);
  // The message quotes the step without its trailing comment, then both texts.
  EXPECT_EQ(run.errors,
            "scenario.txt:3: expect text 101 \"Moorlands\": expected \"Moorlands\", found "
            "\"Morlands\"\n");
  EXPECT_EQ(run.out, "picture 64 48\nevent 256 115 0 62 DEMOHAUPT\n")
      << "nothing after the failed step is played";
}

TEST(DemoScenarioTest, StepOnAControlTheTopWindowLacksEndsWithStatusThree) {
  // F4 opens DEMODIALOG first, so the message must name that window and not DEMOHAUPT beneath it.
  const testing::ProgramRun run = RunDemo("key F4\nclick 999\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.errors, "scenario.txt:2: click 999: DEMODIALOG has no control 999\n");
}

TEST(DemoScenarioTest, FileDialogIsAnsweredByTheScenario) {
  // Held here because the expected output contains the directory's path.
  const testing::TempDir dir;
  // The file step answers the dialog that F3 opens, so it has to follow directly. The test never
  // creates neu.db, and the relative name comes back as a full path.
  const testing::ProgramRun run = RunDemo(dir, "key F3\nfile \"neu.db\"\nmenu 14\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out,
            "picture 64 48\n"
            "event 256 114 0 61 DEMOHAUPT\n"
            "file \"" +
                dir.path() +
                "/neu.db\" error 0\n"
                "event 273 14 0 0 DEMOHAUPT\n"
                "end\n");
}

}  // namespace
}  // namespace rf::gui::headless
