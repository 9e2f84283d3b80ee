// The main window's command loop as a person meets it: the title, commands that do nothing,
// the exit question and the end of the program.
#include "tests/acceptance/shell_test_support.h"

namespace rf::acceptance {
namespace {

// Drives the main window with menu choices, keys and the close box and compares the HAUPTSTEUERUNG
// lines of the trace, which carry a message, its wparam and a command number. In the expectations
// 273 goes with a menu command, 274 with the close box and 256 with a key. Several tests first
// write a main window with the extra commands 12 and 50 into the directory. Since these change
// nothing, choosing 12 at the end of a scenario shows that the loop still takes commands.
TEST(ShellCommandLoop, UnnamedMenuCommandsChangeNothingAndTheWaitResumes) {
  TempDir dir;
  WriteMainWindowWithSpareCommands(dir);
  const acceptance::Run run =
      RunRfwin(dir.path(), "menu 12\n" + ExpectMainWindow() + "menu 50\n" + ExpectMainWindow());
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            (std::vector<std::string>{MainLoopTrace(273, 12, 12), MainLoopTrace(273, 50, 50)}));
  EXPECT_TRUE(TraceAfter(run, MainLoopTrace(273, 50, 50)).empty()) << run.trace;
}

// Command 231 leaves no HAUPTSTEUERUNG line, so the expected vector holds the later 12 alone; that
// line also shows that the program went on taking commands.
TEST(ShellCommandLoop, PendingSortCommandDoesNotLeaveTheWait) {
  TempDir dir;
  WriteMainWindowWithSpareCommands(dir);
  const acceptance::Run run = RunRfwin(dir.path(), "menu 231\n" + ExpectMainWindow() + "menu 12\n");
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            std::vector<std::string>{MainLoopTrace(273, 12, 12)});
}

// The second look at ENDEJN comes after Esc, F1 and close, so it fails if one of them has answered
// the question. Button 102 is No.
TEST(ShellCommandLoop, ClosingAndAnsweringNoKeepsTheProgramAsItWas) {
  TempDir dir;
  WriteMainWindowWithSpareCommands(dir);
  const std::string scenario =
      "close\n"
      "expect dialog \"ENDEJN\"\n"
      "expect focus 102\n"
      // The question ignores Esc, F1 and its own close box.
      "key Esc\nkey F1\nclose\n"
      "expect dialog \"ENDEJN\"\n"
      "click 102\n" +
      ExpectMainWindow() + "menu 12\n";
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // Closing keeps the command number of the last command; no command ran before it.
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            (std::vector<std::string>{MainLoopTrace(274, -4000, 0), MainLoopTrace(273, 12, 12)}));
}

// No has to bring back the title with the database name, whichever way the question was asked. The
// close box is traced with 11, the number left by F3, while menu command 14 brings its own.
TEST(ShellCommandLoop, AnsweringNoKeepsTheOpenDatabase) {
  TempDir dir;
  const std::string title = kBaseTitle + " - [NEU.DB]";
  const std::string scenario = "key F3\nfile \"neu\"\n" + ExpectMainWindow(title) +
                               "close\nclick 102\n" + ExpectMainWindow(title) +
                               "menu 14\nclick 102\n" + ExpectMainWindow(title);
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(dir.Exists("NEU.DB"));
  // F3 is command 11, as menu command 11 is.
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            (std::vector<std::string>{MainLoopTrace(256, 114, 11), MainLoopTrace(274, -4000, 11),
                                      MainLoopTrace(273, 14, 14)}));
}

// The question opens with the focus on 102, so Enter has the effect of clicking No, and the loop
// goes on to command 12.
TEST(ShellCommandLoop, EnterAnswersTheExitQuestionNo) {
  TempDir dir;
  WriteMainWindowWithSpareCommands(dir);
  const std::string scenario =
      "menu 14\nexpect dialog \"ENDEJN\"\nkey Enter\n" + ExpectMainWindow() + "menu 12\n";
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            (std::vector<std::string>{MainLoopTrace(273, 14, 14), MainLoopTrace(273, 12, 12)}));
}

TEST(ShellCommandLoop, AnsweringYesEndsTheProgramAtOnce) {
  // What follows the answer must never be played: had the program gone on, the scenario's
  // next expectation would fail with status 3.
  const struct {
    const char* name;
    const char* ask;
    std::vector<std::string> trace;
  } cases[] = {
      {"menu command 14", "menu 14\n", {MainLoopTrace(273, 14, 14)}},
      {"close box", "close\n", {MainLoopTrace(274, -4000, 0)}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string scenario = std::string(c.ask) +
                                 "expect dialog \"ENDEJN\"\nclick 101\n"
                                 "expect dialog \"KEINDIALOG\"\n";
    const acceptance::Run run = RunRfwin(dir.path(), scenario);
    EXPECT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    EXPECT_EQ(run.errors.find("KEINDIALOG"), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"), c.trace) << c.name;
    // The line of the command that asked the question must be the last one: nothing is traced
    // after the answer.
    EXPECT_TRUE(TraceAfter(run, c.trace.back()).empty()) << c.name << ": " << run.trace;
  }
}

// The file is in CP437, where \x94 is ö and \xe1 is ß, while the expectations are written in
// UTF-8. The three lines gain an empty fourth, seen as a second CR LF in the box and as "" in the
// trace.
TEST(ShellCommandLoop, ProgramInformationShowsTheInformationTextAndAnEmptyLine) {
  TempDir dir;
  dir.Write("RFEINFOT.TXT", CrLfLines({"Rillenfix 5", "Gr\x94\xe1te Sammlung", "Ende"}));
  const std::string text = "Rillenfix 5\r\nGrößte Sammlung\r\nEnde\r\n\r\n";
  const std::string scenario =
      "menu 41\n"
      "expect dialog \"MESSAGE3\"\n"
      "expect text 8001 " +
      Quote(text) +
      "\n"
      "expect focus 8002\n"
      "dump\n"
      // Only the button ends a box.
      "key Esc\nclose\nkey F1\n"
      "expect dialog \"MESSAGE3\"\n"
      "click 8002\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The dump step writes the box with its title to the error output, so that output has content
  // here although the status is 0.
  EXPECT_NE(run.errors.find("MESSAGE3 \"Programm-Information\""), std::string::npos) << run.errors;
  const auto after = TraceAfter(run, MainLoopTrace(273, 41, 41));
  EXPECT_EQ(after, (std::vector<std::string>{"Rillenfix 5", "Größte Sammlung", "Ende", ""}))
      << run.trace;
}

// A failure while starting ends the program with status 1; this one returns to the loop, as the
// working command 41 and status 0 show. The failed command 43 has its trace line too.
TEST(ShellCommandLoop, AFileFailureDuringACommandIsShownAndTheLoopGoesOn) {
  TempDir dir;
  // Help that cannot be read: its name is a directory.
  std::filesystem::create_directory(dir / "rfwin.hlp");
  const std::string scenario =
      "menu 43\n"
      "expect dialog \"FEHLER\"\n"
      "expect text 1001 " +
      Quote("Die Datei <" + RealPath(dir) +
            "/rfwin.hlp> konnte nicht bearbeitet werden:\r\nIst ein Verzeichnis") +
      "\n"
      "click 1002\n" +
      // The abandoned help index is gone with the box; the next command works.
      ExpectMainWindow() +
      "menu 41\n"
      "expect dialog \"MESSAGE3\"\n"
      "click 8002\n" +
      ExpectMainWindow();
  const acceptance::Run run = RunRfwin(dir.path(), scenario);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(TraceLinesStartingWith(run, "HAUPTSTEUERUNG"),
            (std::vector<std::string>{MainLoopTrace(273, 43, 43), MainLoopTrace(273, 41, 41)}));
}

}  // namespace
}  // namespace rf::acceptance
