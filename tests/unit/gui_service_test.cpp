// The service operations as the application calls them: text rooms, the event record and the
// empty poll, control lookup, resource files and their lookup, and how a scenario ends the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/data_files.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "tests/support/temp_dir.h"

namespace rf::gui {
namespace {

namespace fs = std::filesystem;

// Each case runs in a temporary directory, so the fixture is named through the source directory
// rather than by a path relative to the current one.
const std::string kFixture = RF_SOURCE_DIR "/tests/fixtures/gui/TEST.RC";

// Every case runs in a directory of its own with a fresh service.
class ServiceTest : public ::testing::Test {
 protected:
  // Runs after a failed case too, so the next one can start the service anew. It comes before the
  // members are destroyed, while the temporary directory still exists.
  void TearDown() override { ExitService(); }
  // The scenario has to be set before InitService, because that call parses it and refuses to
  // start when it is wrong. "test.txt" is only the name that error lines give as its source.
  void Start(const std::string& scenario) {
    headless::UseScenario(scenario, "test.txt");
    InitService("RESOURCE", 1);
    ASSERT_EQ(GetServiceStatus(), 0);
  }
  Handle Dialog(const char* name = "TESTDIALOG") {
    const Handle module = LoadResourceFile(kFixture);
    return CreateDialogByName(module, name);
  }
  // Polls until the scenario ends; returns the events that were not empty polls.
  std::vector<Event> PollToEnd(int& status) {
    std::vector<Event> events;
    // One record serves all polls, as in an application's event loop, so fields that an empty poll
    // leaves alone keep their values from the event before.
    Event e;
    try {
      // The loop has no other way out than the ProgramEnd exception, which GetEvent throws when
      // the scenario is over or a step fails. `status` is written only then, which is why callers
      // start it at -1.
      for (;;) {
        GetEvent(e);
        if (e.message != 0)
          events.push_back(e);
      }
    } catch (const ProgramEnd& end) {
      status = end.status();
    }
    return events;
  }

  // The order of these members matters: the other two take their path from `temp_`, so it must be
  // constructed before them. Destruction runs backwards, so `inside_` goes before the directory it
  // was made for.
  testing::TempDir temp_;
  testing::CurrentDirectory inside_{temp_.path()};
  const fs::path dir_{temp_.path()};
};

// `room` is the number of bytes the caller offers, `filled` the whole room afterwards, padding
// included, and `length` the value returned.
struct RoomCase {
  std::string text;
  std::size_t room;
  std::string filled;
  int length;
};

// GoogleTest finds this function through the type's namespace and uses it to name a failing case.
// PrintToString adds quotes and escapes, so an empty text can be seen.
void PrintTo(const RoomCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.text) << " in a room of " << c.room;
}

class TextRoomTest : public ServiceTest, public ::testing::WithParamInterface<RoomCase> {};

// In a room of 6, "abc" becomes the three letters, a NUL and two blanks, and 3 is returned. A text
// that fills the room gets no NUL, so callers must go by the length. "abcdef" in a room of 4 is
// cut to "abcd" and returns 4, the bytes copied and not the full length.
TEST_P(TextRoomTest, TextRoomIsFilledLeftAlignedWithNulThenBlanks) {
  Start("");
  const Handle edit = GetControl(Dialog(), 101);
  SetWindowText(edit, GetParam().text);
  // Filled with a letter that none of the texts contains, so a byte that the call fails to write
  // shows up in the comparison.
  std::string room(GetParam().room, 'x');
  EXPECT_EQ(GetWindowText(edit, room), GetParam().length);
  EXPECT_EQ(room, GetParam().filled);
}

// Expected rooms with a NUL inside are built with an explicit length, since a plain literal would
// end at that NUL.
INSTANTIATE_TEST_SUITE_P(Rooms, TextRoomTest,
                         ::testing::Values(RoomCase{"abc", 6, std::string("abc\0  ", 6), 3},
                                           RoomCase{"abc", 3, "abc", 3},
                                           RoomCase{"abcdef", 4, "abcd", 4},
                                           RoomCase{"", 3, std::string("\0  ", 3), 0},
                                           RoomCase{"abc", 0, "", 0}));

TEST_F(ServiceTest, ListTextFillsTheRoomAndAnIndexOutOfRangeLeavesItAlone) {
  Start("");
  const Handle list = GetControl(Dialog(), 130);
  EXPECT_EQ(ListAddString(list, "Blues"), 0);
  EXPECT_EQ(ListAddString(list, "Country"), 1);
  std::string room(10, ' ');
  EXPECT_EQ(ListGetText(list, 1, room), 7);
  EXPECT_EQ(room, std::string("Country\0  ", 10));
  std::string untouched(5, ' ');
  // Nothing has been selected, so the current selection is no valid index. The call must return -1
  // and write nothing, not even the NUL and blanks that an empty text would leave.
  EXPECT_EQ(ListGetText(list, ListGetCurSel(list), untouched), -1);
  EXPECT_EQ(untouched, "     ");
}

TEST_F(ServiceTest, EmptyPollLeavesWParamKeyWordsAndTextAsTheyWere) {
  // The scenario needs a step that raises no event. Typing is one: GetEvent returns an empty poll
  // for it instead of ending the program.
  Start("type 101 \"x\"\n");
  const Handle dialog = Dialog();
  Event e;
  e.window = dialog;
  e.message = 256;
  e.wParam = kVkF4;
  e.keyWord1 = 27;
  e.keyWord2 = kScanF4;
  e.text = "letzter Text";
  GetEvent(e);
  EXPECT_EQ(e.window, 0);
  EXPECT_EQ(e.message, 0);
  EXPECT_EQ(e.wParam, kVkF4);
  EXPECT_EQ(e.keyWord1, 27);
  EXPECT_EQ(e.keyWord2, kScanF4);
  EXPECT_EQ(e.text, "letzter Text");
}

TEST_F(ServiceTest, EventCarriesWindowMessageIdentifierAndTheControlTextInItsRoom) {
  Start("key Esc\nclick 150\n");
  const Handle dialog = Dialog();
  int status = -1;
  const auto events = PollToEnd(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].window, dialog);
  EXPECT_EQ(events[0].message, kWmKeyDown);
  EXPECT_EQ(events[0].keyWord1, kCharEscape);
  // The event's text room is 32 bytes. The key press leaves it with a NUL and 31 blanks, the click
  // below with the 6 letters of "Weiter", a NUL and 25 blanks.
  EXPECT_EQ(events[0].text, std::string("\0", 1) + std::string(31, ' '));
  EXPECT_EQ(events[1].message, kWmCommand);
  EXPECT_EQ(events[1].wParam, 150);
  EXPECT_EQ(events[1].keyWord1, 0);
  EXPECT_EQ(events[1].keyWord2, 0);
  EXPECT_EQ(events[1].text, std::string("Weiter\0", 7) + std::string(25, ' '));
}

TEST_F(ServiceTest, GetControlForAMissingIdentifierNamesTheDialogAndIdentifier) {
  Start("");
  const Handle dialog = Dialog();
  try {
    GetControl(dialog, 117);
    FAIL() << "GetControl found a control the dialog lacks";
  } catch (const ServiceError& e) {
    EXPECT_EQ(std::string(e.what()), "dialog TESTDIALOG has no control 117");
  }
}

TEST_F(ServiceTest, DialogIsFocusedOnItsFirstTabStopAndSetFocusMovesIt) {
  Start("");
  const Handle dialog = Dialog();
  EXPECT_EQ(GetFocus(), GetControl(dialog, 101));
  SetFocus(GetControl(dialog, 150));
  EXPECT_EQ(GetFocus(), GetControl(dialog, 150));
  // With its dialog gone the focus may not stay on a destroyed control, so the handle returned
  // must be 0.
  DestroyWindow(dialog);
  EXPECT_EQ(GetFocus(), 0);
}

TEST_F(ServiceTest, ChecksAndTitlesReadBackWhatWasSet) {
  Start("");
  const Handle dialog = Dialog();
  const Handle box = GetControl(dialog, 121);
  SetCheck(box, 1);
  EXPECT_EQ(GetCheck(box), 1);
  SetDialogTitle(dialog, "Neu");
  std::string room(4, ' ');
  EXPECT_EQ(GetWindowText(dialog, room), 3);
  EXPECT_EQ(room, std::string("Neu\0", 4));
}

TEST_F(ServiceTest, ScenarioEndEndsTheProgramWithStatusZeroAndLaterCallsToo) {
  Start("click 150\n");
  Dialog();
  int status = -1;
  PollToEnd(status);
  EXPECT_EQ(status, 0);
  Event e;
  // The end is lasting. A program that catches the exception and carries on meets it again at its
  // next call, and calls that have nothing to do with events throw it too.
  EXPECT_THROW(GetEvent(e), ProgramEnd);
  EXPECT_THROW(SetAppTitle("x"), ProgramEnd);
}

TEST_F(ServiceTest, FailedExpectationEndsWithStatusThreeAndOneLineNamingIt) {
  Start("type 101 \"Morlands\"\nexpect text 101 \"Moorlands\"  # a typo on purpose\n");
  Dialog();
  ::testing::internal::CaptureStderr();
  int status = -1;
  PollToEnd(status);
  EXPECT_EQ(status, 3);
  // The message repeats the step without its trailing comment. The whole captured output is
  // compared, so a second line would fail the test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "test.txt:2: expect text 101 \"Moorlands\": expected \"Moorlands\", found "
            "\"Morlands\"\n");
}

TEST_F(ServiceTest, MissingResourceFileGivesHandleZeroAndLaterCallsNameIt) {
  Start("");
  ::testing::internal::CaptureStderr();
  const Handle module = LoadResourceFile("FEHLT.RC");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "GUI service: resource file FEHLT.RC not found\n");
  EXPECT_EQ(module, 0);
  try {
    // Loading only warned and returned 0, so a program that ignores the handle gets its error
    // here. The message has to name the file that did not load, since 0 alone would not tell which
    // one it was.
    CreateDialogByName(module, "TESTDIALOG");
    FAIL() << "a dialog came from no module";
  } catch (const ServiceError& e) {
    EXPECT_EQ(std::string(e.what()),
              "no resource module has the handle 0 (did not load: FEHLT.RC)");
  }
}

TEST_F(ServiceTest, ResourceFileThatDoesNotParseIsReportedWithItsPlace) {
  Start("");
  const std::string broken = RF_SOURCE_DIR "/tests/fixtures/gui/BROKEN.RC";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadResourceFile(broken), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            broken +
                ":3:19: error: expected ',' after the control text\n"
                "      PUSHBUTTON \"OK\" 1, 1, 1, 10, 10\n"
                "                      ^\n");
}

// A window's menu may lie in another file as far as the file goes; the window itself needs it
// in its own file, and is refused by name when it is not there.
TEST_F(ServiceTest, MainWindowWhoseMenuTheFileLacksLoadsButIsRefusedWhenCreated) {
  Start("");
  temp_.Write("OHNEMENU.RC", "HAUPT DIALOG 0, 0, 100, 50\nMENU 104\nBEGIN\nEND\n");
  ::testing::internal::CaptureStderr();
  const Handle module = LoadResourceFile("OHNEMENU.RC");
  const std::string warning = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(module, 0);
  EXPECT_NE(warning.find(":2:6: warning: dialog 'HAUPT' names the menu '#104', which this file "
                         "does not define: the window cannot be created"),
            std::string::npos)
      << warning;
  try {
    CreateResourceWindow(module, "HAUPT");
    ADD_FAILURE() << "the window was created";
  } catch (const ServiceError& e) {
    EXPECT_NE(std::string(e.what()).find("window HAUPT names the menu #104, which the file lacks"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(ServiceTest, BareResourceNameIsFoundBesideTheProgramInAnyCase) {
  Start("");
  // rfgui-demo's resources are staged in the directory of the test programs.
  for (const char* name : {"RFDEMO.RC", "rfdemo.rc"}) {
    const Handle module = LoadResourceFile(name);
    ASSERT_NE(module, 0) << name;
    EXPECT_NE(CreateDialogByName(module, "DEMODIALOG"), 0);
  }
}

TEST_F(ServiceTest, BareResourceNameInTheCurrentDirectoryComesFirst) {
  Start("");
  // The fixture is stored under the name of the demo's own file. The dialog that can then be
  // created tells which of the two was loaded: TESTDIALOG exists only in this copy, DEMODIALOG
  // only in the file beside the program.
  fs::copy_file(kFixture, dir_ / "RFDEMO.RC");
  const Handle module = LoadResourceFile("RFDEMO.RC");
  EXPECT_NE(CreateDialogByName(module, "TESTDIALOG"), 0);
  EXPECT_THROW(CreateDialogByName(module, "DEMODIALOG"), ServiceError);
}

TEST_F(ServiceTest, DataFilesAreLookedUpHereThenBesideTheProgramThenInTheInstalledShare) {
  EXPECT_EQ(DataDirectories(), (std::vector<std::string>{".", RF_BINARY_DIR "/bin",
                                                         RF_BINARY_DIR "/share/rillenfix"}));
}

TEST_F(ServiceTest, DumpWritesTheTopWindowInResourceOrder) {
  Start("type 101 \"Grün\"\ndump\n");
  const Handle module = LoadResourceFile(kFixture);
  SetAppTitle("Titel");
  CreateDialogByName(module, "NODEFAULT");
  ::testing::internal::CaptureStderr();
  int status = -1;
  PollToEnd(status);
  // The file was typed from a scenario in UTF-8 and the dump must give the umlaut back in the same
  // form. The capture encloses the polling because the dump step is played from within GetEvent.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "title \"Titel\"\n"
            "NODEFAULT \"Ohne Vorgabe\"\n"
            "  101 edit \"Grün\" focus\n"
            "  150 button \"Weiter\"\n");
}

TEST_F(ServiceTest, MainWindowFromAResourceCarriesItsMenu) {
  Start("menu 11\n");
  const Handle module = LoadResourceFile(kFixture);
  const Handle main = CreateResourceWindow(module, "TESTMAIN");
  int status = -1;
  const auto events = PollToEnd(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].window, main);
  EXPECT_EQ(events[0].message, kWmCommand);
  EXPECT_EQ(events[0].wParam, 11);
}

struct DisplayCase {
  const char* setting;
  std::string message;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
  *out << "RFWIN_DISPLAY=" << c.setting;
}

class DisplaySettingTest : public ServiceTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplaySettingTest, DisplayThatCannotStartGivesStatusAboveZeroAndSaysWhy) {
  // Start cannot be used here, as it asserts a status of 0. The setting must be in place before
  // InitService reads it, and is removed right after so that it does not reach later cases in the
  // same process.
  setenv("RFWIN_DISPLAY", GetParam().setting, 1);
  ::testing::internal::CaptureStderr();
  InitService("RESOURCE", 1);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  unsetenv("RFWIN_DISPLAY");
  EXPECT_GT(GetServiceStatus(), 0);
  EXPECT_EQ(errors, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplaySettingTest,
    ::testing::Values(DisplayCase{"paper",
                                  "GUI service: RFWIN_DISPLAY=paper: unknown display (web or "
                                  "headless:FILE)\n"},
                      DisplayCase{"headless:/nonexistent/s.txt",
                                  "GUI service: cannot read the scenario /nonexistent/s.txt\n"}));

TEST_F(ServiceTest, ScenarioThatDoesNotParseKeepsTheServiceFromStarting) {
  headless::UseScenario("click 101\nclik 102\n", "bad.txt");
  ::testing::internal::CaptureStderr();
  InitService("RESOURCE", 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "GUI service: bad.txt:2: unknown step clik (menu, key, click, type, write, "
            "select, dblclick, close, file, expect, dump)\n");
  EXPECT_GT(GetServiceStatus(), 0);
}

TEST_F(ServiceTest, ScenarioFileNamedByTheSettingIsPlayed) {
  // The stream is a temporary and closes at the end of this statement, so the step is in the file
  // before InitService opens it.
  std::ofstream(dir_ / "s.txt") << "click 150\n";
  setenv("RFWIN_DISPLAY", ("headless:" + (dir_ / "s.txt").string()).c_str(), 1);
  InitService("RESOURCE", 1);
  unsetenv("RFWIN_DISPLAY");
  ASSERT_EQ(GetServiceStatus(), 0);
  Dialog();
  int status = -1;
  const auto events = PollToEnd(status);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].wParam, 150);
}

}  // namespace
}  // namespace rf::gui
