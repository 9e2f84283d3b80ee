// The model's Windows semantics: what clicks, keys, list choices and typing do to the controls
// and which events they post, driven through Input as a display reports it.
#include <gtest/gtest.h>

#include <set>

#include "gui/model/model.h"
#include "gui/resources/resource.h"

namespace rf::gui {
namespace {

// Parsed on the first call and kept until the program ends, so the resources handed to a model
// outlive every test's own Model.
const rc::ResourceFile& Fixture() {
  static const rc::ResourceFile file =
      rc::LoadResources(RF_SOURCE_DIR "/tests/fixtures/gui/TEST.RC");
  return file;
}

// Holds the four event fields the tests compare. The defaulted comparison lets a whole sequence of
// events be checked in one EXPECT_EQ, so order and number count as well as content.
struct Posted {
  std::int16_t message, wParam, keyWord1, keyWord2;
  bool operator==(const Posted&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it to print the events of a
// failed comparison as numbers rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Posted& p) {
  return out << "{" << p.message << ", " << p.wParam << ", " << p.keyWord1 << ", " << p.keyWord2
             << "}";
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty model: no
// windows, no focus and no events left from the one before.
class ModelTest : public ::testing::Test {
 protected:
  // The last argument is the menu, which a dialog does not get. The returned handle names the
  // window itself; its controls have handles of their own, found through H().
  Handle Open(const char* name) {
    return model.AddResourceWindow(WindowKind::kDialog, name, Fixture().Dialog(name), nullptr);
  }
  Handle OpenMain() {
    return model.AddResourceWindow(WindowKind::kMain, "TESTMAIN", Fixture().Dialog("TESTMAIN"),
                                   Fixture().Menu("TESTMENU"));
  }
  // Looks the identifier up in the topmost window, so with two windows open it cannot reach a
  // control of the lower one. A window must be open and must contain the identifier, because both
  // results are dereferenced directly.
  Handle H(int id) { return Model::FindControl(*model.topWindow(), id)->handle; }
  // Looks the control up afresh on each call, so an expectation written after an input reads the
  // state that input left behind.
  const Control& C(int id) { return *Model::FindControl(*model.topWindow(), id); }
  // Sends one input as a display would. Fields a kind does not need keep their defaults: a click
  // carries just an identifier, a list choice also an index, typing also a text.
  void Do(Input::Kind kind, int id = 0, int index = 0, std::string text = "") {
    Input in;
    in.kind = kind;
    in.id = id;
    in.index = index;
    in.text = std::move(text);
    model.Apply(in);
  }
  // Sends a key without naming a control: the model decides from its focus where the key goes, so
  // a test sets the focus first when it matters.
  void Key(std::int16_t key, bool shift = false) {
    Input in;
    in.kind = Input::Kind::kKey;
    in.key = key;
    in.shift = shift;
    model.Apply(in);
  }
  // Empties the queue while reading it. A second call in the same test therefore returns just what
  // was posted since the first, which lets a later check for no events stand on its own.
  std::vector<Posted> Events() {
    std::vector<Posted> out;
    while (auto e = model.TakeEvent())
      out.push_back({e->message, e->wParam, e->keyWord1, e->keyWord2});
    return out;
  }

  Model model;
};

// 111 to 113 form one group and 114 begins the next. The click on 112 must clear 111 but leave 114
// checked, although all of them are radio buttons of the same dialog.
TEST_F(ModelTest, AutoRadioButtonChecksItselfAndClearsOnlyItsGroup) {
  Open("TESTDIALOG");
  // Checking by program posts nothing: the one event expected at the end is that of the click.
  model.SetCheck(H(111), 1);
  model.SetCheck(H(114), 1);
  Do(Input::Kind::kClick, 112);
  EXPECT_EQ(C(111).check, 0);
  EXPECT_EQ(C(112).check, 1);
  EXPECT_EQ(C(113).check, 0);
  EXPECT_EQ(C(114).check, 1) << "114 starts a group of its own";
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmCommand, 112, 0, 0}}));
}

// Reads the state straight after opening, with no input and no SetCheck, so a check mark on 114
// can come from nothing but the resource.
TEST_F(ModelTest, ButtonWrittenCheckedInTheResourceStartsChecked) {
  Open("TESTDIALOG");
  EXPECT_EQ(C(114).check, 1);
  EXPECT_EQ(C(115).check, 0);
  EXPECT_EQ(C(111).check, 0);
}

// Buttons without the automatic style leave their state to the program: the click posts the
// identifier and check stays 0 until the program calls SetCheck.
TEST_F(ModelTest, PlainRadioButtonAndCheckBoxOnlyPostTheirIdentifier) {
  Open("TESTDIALOG");
  Do(Input::Kind::kClick, 116);
  Do(Input::Kind::kClick, 121);
  EXPECT_EQ(C(116).check, 0);
  EXPECT_EQ(C(121).check, 0);
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmCommand, 116, 0, 0}, {kWmCommand, 121, 0, 0}}));
}

// Switching off posts the same event as switching on. The event does not carry the new state, so a
// program has to read it from the control.
TEST_F(ModelTest, AutoCheckBoxTogglesAndPosts) {
  Open("TESTDIALOG");
  Do(Input::Kind::kClick, 120);
  EXPECT_EQ(C(120).check, 1);
  Do(Input::Kind::kClick, 120);
  EXPECT_EQ(C(120).check, 0);
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmCommand, 120, 0, 0}, {kWmCommand, 120, 0, 0}}));
}

struct EnterCase {
  const char* dialog;
  int focus;  // 0: leave the focus where the dialog put it
  std::vector<Posted> posted;
  // Text expected in edit 103 after the key. It is compared for TESTDIALOG cases alone, so the
  // NODEFAULT case's value is never looked at.
  std::string text103;
};

void PrintTo(const EnterCase& c, std::ostream* out) {
  *out << c.dialog << ", focus on " << c.focus;
}

// Joins the model fixture with GetParam(), so each case runs against a fresh model.
class EnterTest : public ModelTest, public ::testing::WithParamInterface<EnterCase> {};

// Events are compared for every case, the text of 103 as well for TESTDIALOG, because Enter in
// that edit shows in the text and not in the queue.
TEST_P(EnterTest, EnterPressesTheFocusedButtonElseTheDefault) {
  const EnterCase& c = GetParam();
  Open(c.dialog);
  if (c.focus != 0)
    model.SetFocus(H(c.focus));
  Key(kVkReturn);
  EXPECT_EQ(Events(), c.posted);
  if (std::string(c.dialog) == "TESTDIALOG") {
    EXPECT_EQ(C(103).text, c.text103);
  }
}

// With focus on edit 101 or 104 Enter posts the default button 1, and focused button 150 posts
// itself instead. Edit 103 takes Enter as a line break, so its text becomes CR LF and nothing is
// posted. NODEFAULT has no button to press, so the key itself arrives as kWmKeyDown with character
// 13 and scan code 28.
INSTANTIATE_TEST_SUITE_P(
    Focus, EnterTest,
    ::testing::Values(EnterCase{"TESTDIALOG", 0, {{kWmCommand, 1, 0, 0}}, ""},
                      EnterCase{"TESTDIALOG", 101, {{kWmCommand, 1, 0, 0}}, ""},
                      EnterCase{"TESTDIALOG", 150, {{kWmCommand, 150, 0, 0}}, ""},
                      EnterCase{"TESTDIALOG", 103, {}, "\r\n"},
                      EnterCase{"TESTDIALOG", 104, {{kWmCommand, 1, 0, 0}}, ""},
                      EnterCase{"NODEFAULT", 101, {{kWmKeyDown, kVkReturn, 13, 28}}, ""}));

struct KeyCase {
  std::int16_t key;
  Posted posted;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "virtual key " << c.key;
}

class KeyTest : public ModelTest, public ::testing::WithParamInterface<KeyCase> {};

// Focus on a push button leaves Escape, the function keys and the arrows without a use inside the
// dialog, so each one reaches the program as a single event.
TEST_P(KeyTest, KeyPostsVirtualKeyCharacterAndScanCode) {
  Open("TESTDIALOG");
  model.SetFocus(H(150));  // an edit would keep the caret keys
  Key(GetParam().key);
  EXPECT_EQ(Events(), std::vector<Posted>{GetParam().posted});
}

// The expected values are message, virtual key, character and scan code. Escape has a character
// and gives 27, 27, 1; F1 has none and gives 112, 0, 59.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(KeyCase{kVkEscape, {kWmKeyDown, 27, 27, 1}},
                                           KeyCase{kVkF1, {kWmKeyDown, 112, 0, 59}},
                                           KeyCase{kVkF3, {kWmKeyDown, 114, 0, 61}},
                                           KeyCase{kVkF4, {kWmKeyDown, 115, 0, 62}},
                                           KeyCase{kVkF5, {kWmKeyDown, 116, 0, 63}},
                                           KeyCase{kVkF6, {kWmKeyDown, 117, 0, 64}},
                                           KeyCase{kVkF8, {kWmKeyDown, 119, 0, 66}},
                                           // Arrows outside a radio group and an edit
                                           // type no character.
                                           KeyCase{kVkLeft, {kWmKeyDown, 37, 0, 75}},
                                           KeyCase{kVkUp, {kWmKeyDown, 38, 0, 72}},
                                           KeyCase{kVkRight, {kWmKeyDown, 39, 0, 77}},
                                           KeyCase{kVkDown, {kWmKeyDown, 40, 0, 80}}));

// A double click first selects its line and reports that, then reports the double click, so a
// program that handles selections alone still learns of the new line.
TEST_F(ModelTest, ListSelectionPostsOneAndDoubleClickPostsOneThenTwo) {
  Open("TESTDIALOG");
  for (const char* line : {"Blues", "Country", "Jazz"})
    model.ListAdd(H(130), line);
  // Line indexes count from 0, so index 1 is "Country", the second line added.
  Do(Input::Kind::kSelect, 130, 1);
  EXPECT_EQ(C(130).selection, 1);
  Do(Input::Kind::kDoubleClick, 130, 2);
  EXPECT_EQ(C(130).selection, 2);
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmCommand, 130, 0, kListSelection},
                                           {kWmCommand, 130, 0, kListSelection},
                                           {kWmCommand, 130, 0, kListDoubleClick}}));
}

TEST_F(ModelTest, ListWithoutNotifyStyleSelectsSilently) {
  Open("TESTDIALOG");
  model.ListAdd(H(131), "Blues");
  Do(Input::Kind::kDoubleClick, 131, 0);
  EXPECT_EQ(C(131).selection, 0);
  EXPECT_TRUE(Events().empty());
}

// The close box is reported as a system command with kScClose in wParam, not as a kWmCommand, so a
// program can tell it from a button.
TEST_F(ModelTest, CloseBoxPostsSysCommandClose) {
  Open("TESTDIALOG");
  Do(Input::Kind::kClose);
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmSysCommand, kScClose, 0, 0}}));
}

// Check() gives the reason why an input is impossible and Apply() must drop the same input, so
// both are tried on the covered menu.
TEST_F(ModelTest, MenuCommandPostsItsIdentifierOnlyWhileNoDialogIsAbove) {
  OpenMain();
  Do(Input::Kind::kMenu, 11);
  EXPECT_EQ(Events(), (std::vector<Posted>{{kWmCommand, 11, 0, 0}}));
  // The values stand in the order of Input's members: the third is the identifier, the fourth the
  // index and the last the text. Command 12 is unknown, unlike 11 just before.
  Input unknown{Input::Kind::kMenu, 0, 12, 0, 0, ""};
  EXPECT_EQ(model.Check(unknown), "the menu has no command 12");
  // From here on the dialog lies above the main window. Command 11, accepted a moment ago, is now
  // refused because of the window order and not because of its identifier.
  Open("TESTDIALOG");
  Input under{Input::Kind::kMenu, 0, 11, 0, 0, ""};
  EXPECT_EQ(model.Check(under),
            "the menu is not reachable: TESTDIALOG is open above the main window");
  model.Apply(under);
  EXPECT_TRUE(Events().empty());
}

TEST_F(ModelTest, TypedTextChangesTheEditAtOnceAndPostsNothing) {
  Open("TESTDIALOG");
  // Copied before typing, since the control's own number rises with the change. A display can
  // compare the two to see that the edit needs drawing again.
  const auto before = C(101).revision;
  Do(Input::Kind::kType, 101, 0, "Morlands");
  EXPECT_EQ(C(101).text, "Morlands");
  EXPECT_GT(C(101).revision, before);
  EXPECT_EQ(model.focus(), H(101));
  EXPECT_TRUE(Events().empty());
}

// Edit 102 is read-only and still a stop, while the disabled button 151 is not. Tab itself must
// leave no event behind.
TEST_F(ModelTest, TabWalksTheTabStopsInResourceOrderAndWraps) {
  Open("TESTDIALOG");
  std::vector<int> visited;
  // The dialog has twelve stops, so fifteen rounds go once around and three further, which shows
  // the wrap back to 101.
  for (int i = 0; i < 15; ++i) {
    // Noted before the key is sent, so the first entry is the control the dialog put the focus on
    // when it opened.
    visited.push_back(model.control(model.focus())->id);
    Key(kVkTab);
  }
  // 151 is disabled and 131 has no WS_TABSTOP; statics have none either. Each radio group is
  // one stop: 111 (none checked), 114 (checked), 116.
  EXPECT_EQ(visited, (std::vector<int>{101, 102, 103, 104, 111, 114, 116, 120, 121, 130, 150, 1,
                                       101, 102, 103}));
  EXPECT_TRUE(Events().empty());
}

// Controls the service has no widget for stand as plain frames: group boxes without a text,
// which Tab passes over even when the resource gives them WS_TABSTOP.
constexpr const char* kFrameDialog = R"(
FRAMES DIALOG 0, 0, 200, 140
BEGIN
  EDITTEXT 101, 5, 5, 60, 12
  ICON "app", 102, 5, 20
  COMBOBOX 103, 5, 30, 60, 40, CBS_DROPDOWNLIST | WS_TABSTOP
  SCROLLBAR 104, 5, 80, 60, 8, WS_TABSTOP
  CONTROL "Eigen", 105, "MyClass", WS_TABSTOP, 5, 90, 60, 10
  CONTROL "", 106, 0x82, SS_ETCHEDFRAME, 5, 100, 60, 10
  CONTROL "Bild", 107, "STATIC", SS_BITMAP, 5, 110, 60, 10
  GROUPBOX "Gruppe", 108, 70, 5, 60, 40
  CONTROL "Text", 109, 0x82, SS_RIGHT, 70, 50, 60, 10
  PUSHBOX "Box", 110, 70, 60, 60, 14
  AUTO3STATE "Drei", 111, 70, 80, 60, 10, RF_CHECKED
  EDITTEXT 112, 70, 100, 60, 12
END
)";

struct KindCase {
  int id;
  ControlKind kind;
  std::string text;
};

// Edits 101 and 112 stand at both ends as ordinary stops, so the Tab walk has to pass over the
// frames between them rather than end at one.
TEST_F(ModelTest, ControlsWithoutAWidgetArePlainFramesThatTabPassesOver) {
  // Static for the same reason as Fixture(): the parsed dialog must outlive the model that shows
  // it.
  static const rc::ResourceFile file = rc::ParseResources(kFrameDialog, "FRAMES.RC");
  model.AddResourceWindow(WindowKind::kDialog, "FRAMES", file.Dialog("FRAMES"), nullptr);
  const KindCase cases[] = {
      {102, ControlKind::kGroupBox, ""},       {103, ControlKind::kGroupBox, ""},
      {104, ControlKind::kGroupBox, ""},       {105, ControlKind::kGroupBox, ""},
      {106, ControlKind::kGroupBox, ""},       {107, ControlKind::kGroupBox, ""},
      {108, ControlKind::kGroupBox, "Gruppe"}, {109, ControlKind::kStatic, "Text"},
      {110, ControlKind::kPushButton, "Box"},  {111, ControlKind::kCheckBox, "Drei"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Comparing the names makes a failure readable as words. The std::string on one side ensures
    // that characters are compared, not addresses.
    EXPECT_EQ(KindName(C(c.id).kind), std::string(KindName(c.kind)));
    EXPECT_EQ(C(c.id).text, c.text);
  }
  // RF_CHECKED in the resource applies to the three-state box too, which the model holds as an
  // ordinary check box.
  EXPECT_EQ(C(111).check, 1);
  std::vector<int> visited;
  // Four keys suffice: 103, 104 and 105 have WS_TABSTOP in the resource, yet the walk goes from
  // 101 directly to 110.
  for (int i = 0; i < 4; ++i) {
    visited.push_back(model.control(model.focus())->id);
    Key(kVkTab);
  }
  EXPECT_EQ(visited, (std::vector<int>{101, 110, 111, 112}));
}

// Radio groups of every shape: 113 disabled and 114 hidden inside the first group, a group
// of tab stops whose first button is disabled, a button alone, a group in the style where only the
// first button has WS_TABSTOP, and a group that Tab never reaches.
constexpr const char* kRadioDialogs = R"(
RADIOS DIALOG 0, 0, 200, 140
CAPTION "Gruppen"
BEGIN
  EDITTEXT 101, 5, 5, 60, 12
  AUTORADIOBUTTON "A", 111, 5, 20, 40, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "B", 112, 5, 30, 40, 10
  AUTORADIOBUTTON "C", 113, 5, 40, 40, 10, WS_DISABLED
  AUTORADIOBUTTON "D", 114, 5, 50, 40, 10, NOT WS_VISIBLE
  AUTORADIOBUTTON "E", 115, 5, 60, 40, 10
  RADIOBUTTON "P", 121, 60, 20, 40, 10, WS_GROUP | WS_TABSTOP | WS_DISABLED
  RADIOBUTTON "Q", 122, 60, 30, 40, 10, WS_TABSTOP
  RADIOBUTTON "R", 123, 60, 40, 40, 10, WS_TABSTOP
  AUTORADIOBUTTON "S", 131, 60, 60, 40, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "X", 141, 110, 20, 40, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "Y", 142, 110, 30, 40, 10, NOT WS_TABSTOP
  RADIOBUTTON "Z", 151, 110, 50, 40, 10, WS_GROUP | NOT WS_TABSTOP
  PUSHBUTTON "OK", 1, 5, 80, 40, 14, WS_GROUP
END

CHECKEDFIRST DIALOG 0, 0, 100, 60
BEGIN
  AUTORADIOBUTTON "A", 111, 5, 5, 40, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "B", 112, 5, 15, 40, 10, RF_CHECKED
  PUSHBUTTON "OK", 1, 5, 30, 40, 14, WS_GROUP
END
)";

// Parses both radio dialogs in one go and keeps them for the run, so the cases share a single
// parsed copy.
const rc::ResourceFile& RadioFixture() {
  static const rc::ResourceFile file = rc::ParseResources(kRadioDialogs, "RADIOS.RC");
  return file;
}

struct Press {
  std::int16_t key;
  bool shift = false;
};

const Press kTab{kVkTab}, kShiftTab{kVkTab, true}, kUp{kVkUp}, kDown{kVkDown}, kLeft{kVkLeft},
    kRight{kVkRight};

// A case sets up check marks and focus, presses keys, then compares the focus after every key, the
// final check marks and the events. Path and keys must therefore have the same length.
struct RadioCase {
  const char* what;
  std::vector<int> checked;  // checked by the program first
  int focus;                 // the control the focus starts on
  std::vector<Press> keys;
  std::vector<int> path;    // the focused control after each key
  std::vector<int> checks;  // the radio buttons checked at the end
  std::vector<Posted> posted;
};

std::ostream& operator<<(std::ostream& out, const RadioCase& c) {
  return out << c.what;
}

class RadioTest : public ModelTest, public ::testing::WithParamInterface<RadioCase> {};

// The three results are compared separately because they vary independently: Tab moves the focus
// without posting, arrows on plain buttons post without checking, and arrows on automatic buttons
// do both.
TEST_P(RadioTest, TabTakesARadioGroupAsOneStopAndArrowsMoveWithinIt) {
  const RadioCase& c = GetParam();
  model.AddResourceWindow(WindowKind::kDialog, "RADIOS", RadioFixture().Dialog("RADIOS"), nullptr);
  // Set by program rather than by click, so that preparing a case adds no events to those compared
  // at the end.
  for (int id : c.checked)
    model.SetCheck(H(id), 1);
  model.SetFocus(H(c.focus));
  std::vector<int> path;
  for (const Press& p : c.keys) {
    Key(p.key, p.shift);
    path.push_back(model.control(model.focus())->id);
  }
  EXPECT_EQ(path, c.path);
  std::vector<int> checks;
  // Collected in the order of the window's controls, so the expected list follows the resource
  // order and not the order in which buttons were checked.
  for (const Control& x : model.topWindow()->controls) {
    // The kind has to be tested as well, since other kinds such as check boxes also use the check
    // field.
    if (x.kind == ControlKind::kRadioButton && x.check != 0)
      checks.push_back(x.id);
  }
  EXPECT_EQ(checks, c.checks);
  EXPECT_EQ(Events(), c.posted);
}

// Down from 111 goes to 112, and Right goes on to 115, because 113 is disabled and 114 hidden.
// Going back from 101, Shift+Tab visits 1, 141, 131, 122 and 111: 151 has no WS_TABSTOP, 121 is
// disabled, and with nothing checked a group is entered at its first usable button from either
// side.
INSTANTIATE_TEST_SUITE_P(
    Groups, RadioTest,
    ::testing::Values(
        RadioCase{"Tab enters a group at its checked button", {112}, 101, {kTab}, {112}, {112}, {}},
        RadioCase{
            "Tab enters a group with none checked at its first", {}, 101, {kTab}, {111}, {}, {}},
        RadioCase{"Tab leaves the group for the stop after it, even from a button that is not "
                  "the stop; a plain group's disabled first button is passed",
                  {115},
                  112,
                  {kTab, kTab},
                  {122, 131},
                  {115},
                  {}},
        RadioCase{"a checked button that is disabled is not where Tab enters",
                  {113},
                  101,
                  {kTab},
                  {111},
                  {113},
                  {}},
        RadioCase{"Tab enters at a checked button without WS_TABSTOP and skips a group without "
                  "any, then wraps",
                  {142},
                  131,
                  {kTab, kTab, kTab},
                  {142, 1, 101},
                  {142},
                  {}},
        RadioCase{"Shift+Tab enters the group before at its checked button and leaves it for "
                  "the stop before it",
                  {115},
                  122,
                  {kShiftTab, kShiftTab},
                  {115, 101},
                  {115},
                  {}},
        RadioCase{"Shift+Tab leaves the group from a button that is not the stop",
                  {111},
                  115,
                  {kShiftTab},
                  {101},
                  {111},
                  {}},
        RadioCase{"Shift+Tab wraps from the first stop to the last and enters a group from its "
                  "end at the first button when none is checked",
                  {},
                  101,
                  {kShiftTab, kShiftTab, kShiftTab, kShiftTab, kShiftTab},
                  {1, 141, 131, 122, 111},
                  {},
                  {}},
        RadioCase{"Down and Right check the next button and post it like a click",
                  {111},
                  111,
                  {kDown, kRight},
                  {112, 115},
                  {115},
                  {{kWmCommand, 112, 0, 0}, {kWmCommand, 115, 0, 0}}},
        RadioCase{"Down from the last button wraps to the first",
                  {115},
                  115,
                  {kDown},
                  {111},
                  {111},
                  {{kWmCommand, 111, 0, 0}}},
        RadioCase{"Up and Left go back, wrap and pass the hidden and the disabled button",
                  {111},
                  111,
                  {kUp, kLeft},
                  {115, 112},
                  {112},
                  {{kWmCommand, 115, 0, 0}, {kWmCommand, 112, 0, 0}}},
        RadioCase{"arrows on plain radio buttons move the focus and post without checking",
                  {},
                  122,
                  {kDown, kDown, kUp},
                  {123, 122, 123},
                  {},
                  {{kWmCommand, 123, 0, 0}, {kWmCommand, 122, 0, 0}, {kWmCommand, 123, 0, 0}}},
        RadioCase{"a button alone in its group stays where it is and posts nothing",
                  {},
                  131,
                  {kDown, kUp},
                  {131, 131},
                  {},
                  {}},
        RadioCase{"Tab and Shift+Tab come back to the button an arrow checked",
                  {111},
                  111,
                  {kDown, kTab, kShiftTab},
                  {112, 122, 112},
                  {112},
                  {{kWmCommand, 112, 0, 0}}}));

// 111 is the first control with WS_TABSTOP, but 112 is checked, so the opening focus follows the
// same rule as Tab.
TEST_F(ModelTest, DialogWhoseFirstStopIsARadioGroupStartsOnItsCheckedButton) {
  model.AddResourceWindow(WindowKind::kDialog, "CHECKEDFIRST",
                          RadioFixture().Dialog("CHECKEDFIRST"), nullptr);
  EXPECT_EQ(model.focus(), H(112));
}

struct RefusalCase {
  Input input;
  std::string why;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.why;
}

class RefusalTest : public ModelTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each input is tried twice: Check() must return the exact reason, and Apply() must then leave the
// event queue empty.
TEST_P(RefusalTest, InputAPersonCouldNotGiveIsRefusedWithItsReason) {
  Open("TESTDIALOG");
  // One line makes index 0 the last valid choice, so the kSelect case with index 1 tests the first
  // one beyond the end.
  model.ListAdd(H(130), "Blues");
  EXPECT_EQ(model.Check(GetParam().input), GetParam().why);
  model.Apply(GetParam().input);
  EXPECT_TRUE(Events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    ::testing::Values(
        RefusalCase{{Input::Kind::kClick, 0, 999, 0, 0, ""}, "TESTDIALOG has no control 999"},
        RefusalCase{{Input::Kind::kClick, 0, 100, 0, 0, ""}, "control 100 is a text, not a button"},
        RefusalCase{{Input::Kind::kClick, 0, 151, 0, 0, ""}, "control 151 is disabled"},
        RefusalCase{{Input::Kind::kType, 0, 102, 0, 0, "x"}, "edit 102 is read-only"},
        RefusalCase{{Input::Kind::kType, 0, 150, 0, 0, "x"},
                    "control 150 is a button, not an edit"},
        RefusalCase{{Input::Kind::kSelect, 0, 130, 1, 0, ""}, "list 130 has no line 1 (it has 1)"},
        RefusalCase{{Input::Kind::kFileCancel, 0, 0, 0, 0, ""}, "no file dialog is open"}));

// Covers changes made by the program instead of a person. Every revision is taken from one rising
// counter, so a control's number can be compared with the model's.
TEST_F(ModelTest, ProgramCallsChangeTheModelAndBumpRevisions) {
  const Handle dialog = Open("TESTDIALOG");
  const auto start = model.revision();
  model.SetText(dialog, "Neu");
  EXPECT_EQ(model.window(dialog)->caption, "Neu");
  EXPECT_GT(model.window(dialog)->revision, start);
  // ListAdd returns the index of the new line, counted from 0.
  EXPECT_EQ(model.ListAdd(H(130), "a"), 0);
  EXPECT_EQ(model.ListAdd(H(130), "b"), 1);
  model.ListSetSel(H(130), 1, 1);
  EXPECT_EQ(model.ListSelection(H(130)), 1);
  // The list has two lines, so index 5 selects nothing: the previous selection is cleared, not
  // kept, and reads back as -1.
  model.ListSetSel(H(130), 5, 1);
  EXPECT_EQ(model.ListSelection(H(130)), -1);
  model.ListReset(H(130));
  EXPECT_TRUE(C(130).lines.empty());
  // The reset records its own revision, which lets a display see that lines were thrown away and
  // not merely added. As it was the last change, model, control and reset all show the same
  // number.
  EXPECT_EQ(C(130).linesReset, C(130).revision);
  EXPECT_EQ(model.revision(), C(130).revision);
}

TEST_F(ModelTest, FocusMovedByTheProgramBumpsTheRevisionSoDisplaysSeeIt) {
  const Handle below = Open("NODEFAULT");
  const Handle top = Open("TESTDIALOG");
  auto before = model.revision();
  // The handle is that of a window, not a control, so the focus goes to a control inside it, here
  // 101, even though another dialog lies on top.
  model.SetFocus(below);
  // H() would search TESTDIALOG here, so the control is looked up in the lower window explicitly.
  EXPECT_EQ(model.focus(), Model::FindControl(*model.window(below), 101)->handle);
  EXPECT_GT(model.revision(), before);
  before = model.revision();
  model.SetFocus(Model::FindControl(*model.window(top), 150)->handle);
  EXPECT_EQ(model.focus(), H(150));
  EXPECT_GT(model.revision(), before);
  before = model.revision();
  // The focus is already there, so the revision must stay: a rise would make displays redraw for
  // nothing.
  model.SetFocus(H(150));
  EXPECT_EQ(model.revision(), before) << "nothing changed";
}

TEST_F(ModelTest, DialogFocusStartsOnTheFirstTabStopAndReturnsBelowWhenItCloses) {
  Open("NODEFAULT");
  const Handle first = model.focus();
  const Handle top = Open("TESTDIALOG");
  EXPECT_EQ(model.focus(), H(101));
  // Leaves an event in the queue on purpose; destroying the dialog has to discard it.
  Do(Input::Kind::kClick, 150);
  model.DestroyWindow(top);
  // The dialog below gets back the very control that had the focus before the upper one opened.
  EXPECT_EQ(model.focus(), first);
  EXPECT_TRUE(Events().empty()) << "events of a destroyed dialog must not reach the next loop";
}

TEST_F(ModelTest, ControlCallsOnTheWrongKindNameTheControl) {
  Open("TESTDIALOG");
  try {
    model.ListAdd(H(101), "x");
    // Reached when no exception came, since the test must not pass silently in that case.
    FAIL() << "ListAdd on an edit succeeded";
  } catch (const ServiceError& e) {
    // The handle is given out at run time, so the expected message is put together from it instead
    // of being written as a constant.
    EXPECT_EQ(std::string(e.what()),
              "control 101 (handle " + std::to_string(H(101)) + ") is an edit, not a list box");
  }
}

// Each round takes handles for the window and its controls and gives them back on DestroyWindow.
// After 4000 rounds opening must still yield a handle other than 0.
TEST_F(ModelTest, HandlesAreReusedSoALongSessionNeverRunsOut) {
  std::set<Handle> seen;
  for (int i = 0; i < 4000; ++i) {
    const Handle dialog = Open("TESTDIALOG");
    seen.insert(dialog);
    model.DestroyWindow(dialog);
  }
  // More than one value must appear, so a handle just released is not simply handed to every next
  // dialog.
  EXPECT_GT(seen.size(), 1u);
  EXPECT_NE(Open("TESTDIALOG"), 0);
}

}  // namespace
}  // namespace rf::gui
