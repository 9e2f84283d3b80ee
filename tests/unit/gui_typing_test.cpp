// Typing in a dialog as on the desktop: what the keyboard's focus selects, where typed
// characters land, the caret keys, the text limit, letters in a list and access keys.
#include <gtest/gtest.h>

#include "gui/model/model.h"
#include "gui/resources/resource.h"

namespace rf::gui {
namespace {

constexpr int kWert = 201, kRemarks = 203, kUpper = 204, kList = 205, kSave = 207;

class TypingTest : public ::testing::Test {
 protected:
  TypingTest() {
    static const rc::ResourceFile file =
        rc::LoadResources(RF_SOURCE_DIR "/tests/fixtures/gui/TYPING.RC");
    dialog = model.AddResourceWindow(WindowKind::kDialog, "TYPING", file.Dialog("TYPING"), nullptr);
  }
  Handle H(int id) { return Model::FindControl(*model.topWindow(), id)->handle; }
  const Control& C(int id) { return *Model::FindControl(*model.topWindow(), id); }
  void Apply(Input::Kind kind, std::string text, int id = 0) {
    Input in;
    in.kind = kind;
    in.id = id;
    in.text = std::move(text);
    model.Apply(in);
  }
  void Chars(std::string text) { Apply(Input::Kind::kChars, std::move(text)); }
  void Key(std::int16_t key, bool shift = false) {
    Input in;
    in.kind = Input::Kind::kKey;
    in.key = key;
    in.shift = shift;
    model.Apply(in);
  }
  // The edit as a display reports it: its text with the caret after the `caret`th character.
  void Shown(int id, std::string text, std::size_t anchor, std::size_t caret) {
    Input in;
    in.kind = Input::Kind::kType;
    in.id = id;
    in.text = std::move(text);
    in.anchor = anchor;
    in.caret = caret;
    model.Apply(in);
  }
  std::string Refusal(Input::Kind kind, std::string text) {
    Input in;
    in.kind = kind;
    in.text = std::move(text);
    return model.Check(in).value_or("");
  }
  std::vector<std::int16_t> Commands() {
    std::vector<std::int16_t> out;
    while (auto e = model.TakeEvent())
      out.push_back(e->message == kWmCommand ? e->wParam : -1);
    return out;
  }

  Model model;
  Handle dialog = 0;
};

TEST_F(TypingTest, FirstFocusSelectsTheTextTheProgramFillsSoTypingReplacesIt) {
  model.SetText(H(kWert), "0,00");
  ASSERT_EQ(model.focus(), H(kWert));
  Chars("12,5");
  EXPECT_EQ(C(kWert).text, "12,5");
}

TEST_F(TypingTest, TabAndShiftTabIntoAnEditSelectItsWholeText) {
  struct Case {
    int from;
    bool backwards;
    int edit;
    const char* old;
  };
  for (const Case& c :
       {Case{kWert, false, kRemarks, "\r\n\r\n"}, Case{kUpper, true, kRemarks, "a"},
        Case{kRemarks, false, kUpper, "ALT"}, Case{kRemarks, true, kWert, "0,00"}}) {
    model.SetText(H(c.edit), c.old);
    model.SetFocus(H(c.from));
    Shown(c.from, C(c.from).text, 0, 0);  // a click put the caret at the start
    Key(kVkTab, c.backwards);
    ASSERT_EQ(model.focus(), H(c.edit)) << "from " << c.from;
    Chars("neu");
    EXPECT_EQ(C(c.edit).text, c.edit == kUpper ? "NEU" : "neu") << "from " << c.from;
  }
}

TEST_F(TypingTest, CharactersLandAtTheCaretTheDisplayReported) {
  model.SetText(H(kWert), "Alt");
  Shown(kWert, "Alt", 1, 1);
  Chars("x");
  EXPECT_EQ(C(kWert).text, "Axlt");
  Shown(kWert, "Axlt", 1, 3);
  Chars("y");
  EXPECT_EQ(C(kWert).text, "Ayt");
  EXPECT_EQ(C(kWert).caret, 2u);
}

TEST_F(TypingTest, ProgramTextPutsTheCaretAtItsEndUnlessAllWasSelected) {
  model.SetText(H(kWert), "Morl");
  Shown(kWert, "Morl", 2, 2);
  model.SetText(H(kWert), "Morlands");
  EXPECT_EQ(C(kWert).anchor, 8u);
  Chars("!");
  EXPECT_EQ(C(kWert).text, "Morlands!");
}

TEST_F(TypingTest, CaretKeysMoveExtendAndDelete) {
  struct Case {
    const char* text;
    std::size_t anchor, caret;
    std::int16_t key;
    bool shift;
    const char* after;
    std::size_t afterAnchor, afterCaret;
  };
  const Case cases[] = {
      {"abc", 3, 3, kVkBack, false, "ab", 2, 2},
      {"abc", 0, 0, kVkBack, false, "abc", 0, 0},
      {"abc", 1, 1, kVkDelete, false, "ac", 1, 1},
      {"abc", 0, 2, kVkDelete, false, "c", 0, 0},
      {"abc", 3, 1, kVkBack, false, "a", 1, 1},
      {"abc", 2, 2, kVkHome, false, "abc", 0, 0},
      {"abc", 0, 0, kVkEnd, true, "abc", 0, 3},
      {"abc", 2, 2, kVkLeft, true, "abc", 2, 1},
      {"abc", 0, 3, kVkLeft, false, "abc", 0, 0},
      {"abc", 0, 3, kVkRight, false, "abc", 3, 3},
      {"a\r\nb", 3, 3, kVkBack, false, "ab", 1, 1},
      {"a\r\nb", 1, 1, kVkRight, false, "a\r\nb", 3, 3},
  };
  for (const Case& c : cases) {
    Shown(kRemarks, c.text, c.anchor, c.caret);
    Key(c.key, c.shift);
    EXPECT_EQ(C(kRemarks).text, c.after) << c.text << " key " << c.key;
    EXPECT_EQ(C(kRemarks).anchor, c.afterAnchor) << c.text << " key " << c.key;
    EXPECT_EQ(C(kRemarks).caret, c.afterCaret) << c.text << " key " << c.key;
  }
  EXPECT_TRUE(Commands().empty()) << "an edit keeps its caret keys";
}

TEST_F(TypingTest, EnterInAMultiLineEditReplacesTheSelectionWithALineBreak) {
  Shown(kRemarks, "eins zwei", 4, 9);
  Key(kVkReturn);
  Chars("drei");
  EXPECT_EQ(C(kRemarks).text, "eins\r\ndrei");
}

TEST_F(TypingTest, LimitRefusesTypingCutsAPasteAndKeepsWhatTheProgramSet) {
  model.LimitText(H(kWert), 4);
  Chars("12345");
  EXPECT_EQ(C(kWert).text, "1234");
  // A paste between "1" and "234": only what it inserted is cut.
  Shown(kWert, "1", 1, 1);
  Shown(kWert, "1abcdef", 7, 7);
  EXPECT_EQ(C(kWert).text, "1abc");
  Shown(kWert, "ab", 1, 1);
  Shown(kWert, "aXYZWb", 5, 5);
  EXPECT_EQ(C(kWert).text, "aXYb");
  EXPECT_LE(C(kWert).caret, 4u);
  // A text typed over the whole of another is cut at the limit.
  Shown(kWert, "Rock", 0, 4);
  Shown(kWert, "Psychedelic", 11, 11);
  EXPECT_EQ(C(kWert).text, "Psyc");
  // What the program put there is shown whole; it may shrink but not grow.
  model.SetText(H(kWert), "abcdef");
  Chars("g");
  EXPECT_EQ(C(kWert).text, "abcdef");
  Key(kVkBack);
  EXPECT_EQ(C(kWert).text, "abcde");
  Shown(kWert, "abcdeXY", 7, 7);
  EXPECT_EQ(C(kWert).text, "abcde");
}

TEST_F(TypingTest, UpperCaseEditKeepsTypedCharactersInCapitals) {
  model.SetFocus(H(kUpper));
  Chars("morl\x84nds");  // CP437, as every text of the model
  EXPECT_EQ(C(kUpper).text, "MORL\x8eNDS");
}

TEST_F(TypingTest, AccessKeyOfALabelSelectsTheEditAfterItAndOfAButtonPressesIt) {
  model.SetText(H(kRemarks), "alt");
  model.SetFocus(H(kSave));
  Apply(Input::Kind::kAccessKey, "b");
  EXPECT_EQ(model.focus(), H(kRemarks));
  EXPECT_EQ(C(kRemarks).anchor, 0u);
  EXPECT_EQ(C(kRemarks).caret, 3u);
  Apply(Input::Kind::kAccessKey, "S");
  EXPECT_EQ(model.focus(), H(kSave));
  EXPECT_EQ(Commands(), std::vector<std::int16_t>{kSave});
  EXPECT_EQ(Refusal(Input::Kind::kAccessKey, "a"), "TYPING has no control with the access key a")
      << "the button is disabled";
  EXPECT_EQ(Refusal(Input::Kind::kAccessKey, "t"), "TYPING has no control with the access key t")
      << "&& is a plain &";
  EXPECT_EQ(Refusal(Input::Kind::kAccessKey, "o"), "TYPING has no control with the access key o")
      << "SS_NOPREFIX";
}

TEST_F(TypingTest, LetterInAListMovesToItsNextLineRoundTheEndAndNotifies) {
  for (const char* line : {"Blues", "Country", "\x8etzend", "country pop", "Jazz"})
    model.ListAdd(H(kList), line);
  Apply(Input::Kind::kAccessKey, "m");
  ASSERT_EQ(model.focus(), H(kList));
  const std::pair<const char*, int> steps[] = {{"c", 1}, {"C", 3}, {"c", 1}, {"\x84", 2},
                                               {"x", 2}, {"j", 4}, {"b", 0}};
  for (const auto& [letter, line] : steps) {
    Chars(letter);
    EXPECT_EQ(C(kList).selection, line) << "after " << letter;
  }
  EXPECT_EQ(Commands(), (std::vector<std::int16_t>{kList, kList, kList, kList, kList, kList}))
      << "each move notifies; a letter no line begins with moves nothing";
}

TEST_F(TypingTest, CharactersNeedAControlThatTakesThem) {
  model.SetFocus(H(kSave));
  EXPECT_EQ(Refusal(Input::Kind::kChars, "x"),
            "the focus is on a button (207), which takes no characters");
  Chars(" ");
  EXPECT_EQ(Commands(), std::vector<std::int16_t>{kSave}) << "Space presses the button";
}

}  // namespace
}  // namespace rf::gui
