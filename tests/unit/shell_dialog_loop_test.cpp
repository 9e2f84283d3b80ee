// The dialog loop's reactions and keyword help, played in this process by the scripted user of
// the GUI service on a real dialog of RFWIN.RC.
#include "shell/dialog_loop.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/cp437.h"
#include "gui/headless/headless.h"
#include "platform/files.h"
#include "shell/help.h"
#include "tests/support/temp_dir.h"

namespace rf::shell {
namespace {

// One service run with its own scenario, and an App whose help file lies in a fresh directory.
class Session {
 public:
  explicit Session(std::string scenario) {
    gui::headless::UseScenario(std::move(scenario));
    gui::InitService("RESOURCE", 1);
    app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
    app.shell.hilfePath = dir / "rfwin.hlp";
  }
  ~Session() { gui::ExitService(); }

  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  testing::TempDir dir;
  std::ostringstream trace;
  platform::Console console{trace, false};
  App app{console};
};

const std::string kHelpFile = "$MUSIK\r\nNeue Musikarten hier.\r\n$\r\n";

struct LoopCase {
  const char* name;
  bool close, escape, help;
  const char* scenario;  // played on "EINGABEMUSIKART" with the focus on its button 104
  LoopEnd end;
  std::int16_t wParam;  // when the loop ended
};

const LoopCase kLoopCases[] = {
    {"Esc ends cancelled", false, true, false, "key Esc\n", LoopEnd::kCancelled, gui::kScClose},
    {"close ends cancelled", true, false, false, "close\n", LoopEnd::kCancelled, gui::kScClose},
    {"Esc without its reaction", false, false, false, "key Esc\nclick 103\n", LoopEnd::kCommand,
     103},
    {"close without its reaction", false, false, false, "close\nclick 103\n", LoopEnd::kCommand,
     103},
    {"F1 without its reaction", false, false, false,
     "key F1\nexpect dialog \"EINGABEMUSIKART\"\nclick 103\n", LoopEnd::kCommand, 103},
    // Help comes above the dialog and hands the focus back to where it was.
    {"F1 shows the topic", false, false, true,
     "key F1\nexpect dialog \"HILFE\"\nexpect text 101 \"Neue Musikarten hier.\\r\\n\"\n"
     "click 102\nexpect dialog \"EINGABEMUSIKART\"\nexpect focus 104\nclick 103\n",
     LoopEnd::kCommand, 103},
    // The key is used up: the empty polls after the help window do not open it again.
    {"F1 shows the topic once", false, false, true,
     "key F1\nclick 102\nexpect dialog \"EINGABEMUSIKART\"\nexpect dialog \"EINGABEMUSIKART\"\n"
     "click 103\n",
     LoopEnd::kCommand, 103},
    {"other commands do not end it", true, true, true, "click 102\nclick 104\nclick 103\n",
     LoopEnd::kCommand, 103},
};

TEST(DialogLoop, EachReactionActsOnlyWhenTheDialogHasIt) {
  for (const LoopCase& c : kLoopCases) {
    Session s(c.scenario);
    testing::WriteBytes(s.app.shell.hilfePath, kHelpFile);
    s.app.shell.helpKeyword = "$MUSIK";
    const gui::Handle dialog = OpenDialog(s.app, "EINGABEMUSIKART");
    gui::SetFocus(gui::GetControl(dialog, 104));
    DialogReactions reactions;
    reactions.close = c.close;
    reactions.escape = c.escape;
    reactions.help = c.help;
    reactions.command = [&s] { return s.app.shell.event.wParam == 103; };
    EXPECT_EQ(RunDialogLoop(s.app, reactions), c.end) << c.name;
    EXPECT_EQ(s.app.shell.event.wParam, c.wParam) << c.name;
    CloseDialog(s.app, dialog);
    EXPECT_TRUE(s.app.shell.openDialogs.empty()) << c.name;
  }
}

TEST(DialogLoop, F1IsUsedUpSoEmptyPollsDoNotAskForHelpAgain) {
  // Typing posts nothing, so the polls after it are empty and keep the last key words.
  Session s("key F1\ntype 101 \"Jazz\"\ntype 101 \"Rock\"\nclick 103\n");
  s.app.shell.helpKeyword = "$NICHTDA";
  const gui::Handle dialog = OpenDialog(s.app, "EINGABEMUSIKART");
  DialogReactions reactions;
  reactions.help = true;
  reactions.command = [&s] { return s.app.shell.event.wParam == 103; };
  RunDialogLoop(s.app, reactions);
  CloseDialog(s.app, dialog);
  EXPECT_EQ(s.Trace(),
            (std::vector<std::string>{"Keine Hilfsdaten vorhanden!",
                                      "Keine Hilfe für Schlüsselwort $NICHTDA vorhanden!"}));
}

TEST(DialogLoop, EscIsUsedUpSoTheNextDialogDoesNotEndAtOnce) {
  // The second dialog's polls are empty until the click: a 27 left in key word 1 would end it
  // before the person could type into it.
  Session s("key Esc\ntype 101 \"Jazz\"\nclick 103\n");
  DialogReactions reactions;
  reactions.escape = true;
  reactions.command = [&s] { return s.app.shell.event.wParam == 103; };
  for (const LoopEnd expected : {LoopEnd::kCancelled, LoopEnd::kCommand}) {
    const gui::Handle dialog = OpenDialog(s.app, "EINGABEMUSIKART");
    EXPECT_EQ(RunDialogLoop(s.app, reactions), expected);
    CloseDialog(s.app, dialog);
  }
  EXPECT_EQ(s.app.shell.event.keyWord1, 0);
}

TEST(DialogLoop, FurtherKeysAreSeenBeforeCommands) {
  Session s("key F5\nclick 103\n");
  const gui::Handle dialog = OpenDialog(s.app, "EINGABEMUSIKART");
  int f5 = 0;
  DialogReactions reactions;
  reactions.keys = [&] {
    if (s.app.shell.event.keyWord2 == gui::kScanF5) {
      s.app.shell.event.keyWord2 = 0;
      ++f5;
    }
    return false;
  };
  reactions.command = [&s] { return s.app.shell.event.wParam == 103; };
  EXPECT_EQ(RunDialogLoop(s.app, reactions), LoopEnd::kCommand);
  EXPECT_EQ(f5, 1);
  CloseDialog(s.app, dialog);
}

TEST(DialogLoop, CloseAllDialogsTakesDownWhatIsStillOpen) {
  // The dialog below was not made through OpenDialog, so it is not the loop's to close.
  Session s("expect dialog \"HILFE\"\nclick 102\nexpect dialog \"EINGABEMUSIKART\"\nclick 103\n");
  const gui::Handle own = gui::CreateDialogByName(s.app.shell.dialogModule, "EINGABEMUSIKART");
  OpenDialog(s.app, "JN");
  OpenDialog(s.app, "HILFE");
  gui::Event event;
  gui::GetEvent(event);
  EXPECT_EQ(event.wParam, 102);
  CloseAllDialogs(s.app);
  EXPECT_TRUE(s.app.shell.openDialogs.empty());
  gui::GetEvent(event);
  EXPECT_EQ(event.wParam, 103);
  gui::DestroyWindow(own);
}

TEST(OpenDialog, ChecksTheIdentifiersItsFeatureAnswersAndNamesTheOneMissing) {
  Session s("");
  const gui::Handle dialog = OpenDialog(s.app, "EINGABEMUSIKART", {102, 103, 104});
  EXPECT_NE(dialog, 0);
  try {
    OpenDialog(s.app, "EINGABEMUSIKART", {102, 106, 103});
    FAIL() << "a dialog without control 106 opened";
  } catch (const gui::ServiceError& error) {
    EXPECT_STREQ(error.what(), "dialog EINGABEMUSIKART has no control 106");
  }
  // Still remembered, so the error handler takes it down with the rest.
  EXPECT_EQ(s.app.shell.openDialogs.size(), 2u);
  CloseAllDialogs(s.app);
}

struct HelpCase {
  const char* name;
  const char* file;  // nullptr: no help file
  const char* keyword;
  std::vector<std::string> trace;
};

TEST(KeywordHelp, WithoutATopicOnlyTheTraceSpeaksAndNoWindowOpens) {
  const std::string none = Utf8ToCp437("Keine Hilfe für Schlüsselwort $MUSIK vorhanden!");
  const HelpCase cases[] = {
      {"no help file", nullptr, "$MUSIK", {"Keine Hilfsdaten vorhanden!", none}},
      {"empty help file", "", "$MUSIK", {"Keine Hilfsdaten vorhanden!", none}},
      {"unknown key", "$ANDERES\r\nText\r\n$\r\n", "$MUSIK", {none}},
      {"key without text", "$MUSIK\r\n$\r\n", "$MUSIK", {none}},
      {"last topic without end mark", "$MUSIK\r\nText\r\n", "$MUSIK", {none}},
  };
  for (const HelpCase& c : cases) {
    // An empty scenario: a window waiting for the person would end the run at its first poll.
    Session s("");
    if (c.file != nullptr)
      testing::WriteBytes(s.app.shell.hilfePath, c.file);
    s.app.shell.helpKeyword = c.keyword;
    KeywordHelp(s.app);
    std::vector<std::string> expected;
    for (const auto& line : c.trace)
      expected.push_back(Cp437ToUtf8(line));
    EXPECT_EQ(s.Trace(), expected) << c.name;
    // A missing help file is created empty: it is opened for appending before it is read.
    EXPECT_TRUE(platform::FileExists(s.app.shell.hilfePath)) << c.name;
    EXPECT_TRUE(s.app.shell.openDialogs.empty()) << c.name;
  }
}

TEST(KeywordHelp, ShowsTheTopicUntilOk) {
  Session s(
      "expect dialog \"HILFE\"\n"
      "expect text 101 \"Zeile eins\\r\\n\\r\\nZeile drei Ä\\r\\n\"\n"
      "expect focus 102\n"
      "key Esc\nclose\nkey F1\n"
      "expect dialog \"HILFE\"\n"
      "click 102\n");
  testing::WriteBytes(s.app.shell.hilfePath,
                      "$ANDERS\r\nx\r\n$PLATTENTITEL \x8eNDERN\r\nZeile eins\r\n\r\nZeile drei "
                      "\x8e\r\n$\r\n");
  s.app.shell.helpKeyword = "$PLATTENTITEL \x8eNDERN";
  KeywordHelp(s.app);
  EXPECT_EQ(s.app.shell.event.wParam, 0);
  EXPECT_TRUE(s.Trace().empty());
  EXPECT_TRUE(s.app.shell.openDialogs.empty());
}

}  // namespace
}  // namespace rf::shell
