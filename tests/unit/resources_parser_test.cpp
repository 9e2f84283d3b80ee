// The resource-file parser: what a file turns into (keyword defaults, style expressions, dialog
// headers, menus, strings, both block styles) and the exact text of every kind of error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/resources/resource.h"
#include "tests/support/temp_dir.h"

namespace rf::gui::rc {
namespace {

// A dialog D holding the given control lines.
std::string DialogWith(const std::string& controls) {
  return "D DIALOG 0, 0, 200, 100\nBEGIN\n" + controls + "\nEND\n";
}

// The count checks are EXPECT, since a fatal ASSERT can only be used in a function returning void.
// With an empty list the `at(0)` calls throw instead of reading past the end, and the test fails
// there. The returned reference points into `file`, so it stays valid only while `file` lives and
// its vectors are left alone.
const ControlTemplate& OnlyControl(const ResourceFile& file) {
  EXPECT_EQ(file.dialogs.size(), 1u);
  EXPECT_EQ(file.dialogs.at(0).controls.size(), 1u);
  return file.dialogs.at(0).controls.at(0);
}
// The control lives in the file: a file that is gone at the end of the statement would leave
// the reference dangling.
const ControlTemplate& OnlyControl(ResourceFile&&) = delete;

// Turns a parse into a string so that a table can compare messages directly. Only ParseError is
// caught; another exception type passes through and fails the calling test by itself. The parsed
// result is thrown away, because callers care just about the message.
std::string ErrorOf(const std::string& text) {
  try {
    ParseResources(text, "T.RC");
  } catch (const ParseError& error) {
    return error.what();
  }
  // This marker cannot be mistaken for a real message and makes a missing error readable in a
  // failed comparison. DeepNestingIsRefusedWhereItPassesTheBound compares against this exact text
  // for inputs that must load, so the two have to change together.
  return "(no error)";
}

// Expected styles are written as numbers, not through our constants, so that a wrong entry in
// the keyword table or the style names cannot agree with itself. They are the words the Windows
// resource compiler writes into the template for each statement, which differ from its
// reference text for radio buttons (no WS_TABSTOP) and group boxes (no WS_GROUP).
struct DefaultCase {
  // One control line, pasted as it is between BEGIN and END by DialogWith.
  std::string statement;
  // The class after normalisation: upper case however it was written, a predefined name for the
  // class numbers 0x80 to 0x85, and "#" plus the decimal number for another number.
  std::string className;
  // The finished style word, with the keyword's default and the written expression already
  // combined.
  std::uint32_t style;
};

// The expected words can be taken apart with the Windows constants. LTEXT gives 0x50020000, which
// is WS_CHILD 0x40000000, WS_VISIBLE 0x10000000 and WS_GROUP 0x20000. EDITTEXT gives 0x50810000,
// the same first two plus WS_BORDER 0x800000 and WS_TABSTOP 0x10000. A generic CONTROL starts from
// 0x50000000 alone, so a tab stop or group there must be written out.
TEST(ResourceParser, ControlStatementsGetTheStylesTheResourceCompilerWrites) {
  // The later rows check how a written style meets the default. For LISTBOX with `NOT WS_BORDER |
  // WS_TABSTOP`, 0x50800001 loses 0x800000 and gains 0x10000, giving 0x50010001. Class number 0x86
  // has no predefined name in this table's expectations and becomes "#134", its decimal value.
  const DefaultCase cases[] = {
      {"LTEXT \"a\", -1, 1, 2, 30, 8", "STATIC", 0x50020000},
      {"RTEXT \"a\", -1, 1, 2, 30, 8", "STATIC", 0x50020002},
      {"CTEXT \"a\", -1, 1, 2, 30, 8", "STATIC", 0x50020001},
      {"ICON \"app\", 7, 1, 2", "STATIC", 0x50000003},
      {"EDITTEXT 7, 1, 2, 30, 12", "EDIT", 0x50810000},
      {"PUSHBUTTON \"a\", 7, 1, 2, 30, 14", "BUTTON", 0x50010000},
      {"DEFPUSHBUTTON \"a\", 7, 1, 2, 30, 14", "BUTTON", 0x50010001},
      {"PUSHBOX \"a\", 7, 1, 2, 30, 14", "BUTTON", 0x5001000A},
      {"CHECKBOX \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50010002},
      {"AUTOCHECKBOX \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50010003},
      {"STATE3 \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50010005},
      {"AUTO3STATE \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50010006},
      {"RADIOBUTTON \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50000004},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10", "BUTTON", 0x50000009},
      {"GROUPBOX \"a\", -1, 1, 2, 30, 40", "BUTTON", 0x50000007},
      {"LISTBOX 7, 1, 2, 30, 40", "LISTBOX", 0x50800001},
      {"COMBOBOX 7, 1, 2, 30, 40", "COMBOBOX", 0x50000000},
      {"SCROLLBAR 7, 1, 2, 30, 8", "SCROLLBAR", 0x50000000},
      {"CONTROL \"a\", 7, \"BUTTON\", BS_AUTORADIOBUTTON, 1, 2, 30, 10", "BUTTON", 0x50000009},
      {"CONTROL \"\", 7, edit, 0, 1, 2, 30, 10", "EDIT", 0x50000000},
      {"CONTROL \"a\", 7, \"Static\", SS_RIGHT, 1, 2, 30, 10", "STATIC", 0x50000002},
      {"CONTROL \"\", 7, \"LISTBOX\", LBS_NOTIFY | WS_VSCROLL, 1, 2, 30, 10", "LISTBOX",
       0x50200001},
      {"CONTROL \"C\", 7, \"Class\", 42, 2, 3, 4, 5", "CLASS", 0x5000002A},
      {"CONTROL \"\", 7, ComboBox, CBS_DROPDOWNLIST, 2, 3, 4, 5", "COMBOBOX", 0x50000003},
      // The numbers a template stores for the predefined classes.
      {"CONTROL \"a\", 7, 0x80, BS_CHECKBOX, 2, 3, 4, 5", "BUTTON", 0x50000002},
      {"CONTROL \"\", 7, 0x81, 0, 2, 3, 4, 5", "EDIT", 0x50000000},
      {"CONTROL \"a\", 7, 0x82, 0, 2, 3, 4, 5", "STATIC", 0x50000000},
      {"CONTROL \"\", 7, 0x83, 0, 2, 3, 4, 5", "LISTBOX", 0x50000000},
      {"CONTROL \"\", 7, 0x84, SBS_VERT, 2, 3, 4, 5", "SCROLLBAR", 0x50000001},
      {"CONTROL \"\", 7, 0x85, 0, 2, 3, 4, 5", "COMBOBOX", 0x50000000},
      {"CONTROL \"\", 7, 0x86, 0, 2, 3, 4, 5", "#134", 0x50000000},
      // The NOT form takes a default away, the others add to it.
      {"LTEXT \"a\", -1, 1, 2, 30, 8, NOT WS_GROUP", "STATIC", 0x50000000},
      {"PUSHBUTTON \"a\", 7, 1, 2, 30, 14, NOT WS_TABSTOP", "BUTTON", 0x50000000},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, WS_GROUP | WS_TABSTOP", "BUTTON", 0x50030009},
      {"GROUPBOX \"a\", -1, 1, 2, 30, 40, WS_GROUP", "BUTTON", 0x50020007},
      {"LISTBOX 7, 1, 2, 30, 40, NOT WS_BORDER | WS_TABSTOP", "LISTBOX", 0x50010001},
      {"ICON \"app\", 7, 1, 2, 0, 0, NOT WS_VISIBLE", "STATIC", 0x40000003},
      {"COMBOBOX 7, 1, 2, 30, 40, CBS_DROPDOWNLIST | WS_TABSTOP", "COMBOBOX", 0x50010003},
      {"CONTROL \"a\", 7, BUTTON, NOT WS_VISIBLE, 1, 2, 30, 14", "BUTTON", 0x40000000},
  };
  for (const DefaultCase& c : cases) {
    // The trace adds the statement to a failure message, since the line number of the EXPECT is
    // the same for all rows.
    SCOPED_TRACE(c.statement);
    ResourceFile file = ParseResources(DialogWith(c.statement), "T.RC");
    const ControlTemplate& control = OnlyControl(file);
    EXPECT_EQ(control.className, c.className);
    EXPECT_EQ(control.style, c.style);
  }
}

// Each statement's argument list: which take a text, where CONTROL has its class and style,
// that an icon may leave out its size, and that a text may be a number naming a resource.
struct FormCase {
  // One control line, handed to DialogWith like the statements of DefaultCase.
  std::string statement;
  // Empty in two different situations: the statement takes no text at all (COMBOBOX, SCROLLBAR),
  // or a number stands in place of the text. This table therefore doesn't tell the two apart.
  std::string text;
  std::vector<int> idAndRect;  // id, x, y, w, h
  // Zero when the statement leaves the extended style out. In the table 0x200 is WS_EX_CLIENTEDGE
  // and 0x20000 is WS_EX_STATICEDGE.
  std::uint32_t exStyle;
};

// The arguments are read by position, so a mistake in one keyword's list shifts the numbers after
// it. `ICON "app", 7, 1, 2` has to give the id 7, position 1, 2 and size 0, 0. CONTROL has its
// class and style between the id and the rectangle, while the other statements put the style after
// the rectangle.
TEST(ResourceParser, EveryControlStatementTakesItsOwnArgumentList) {
  // 65535 is the largest resource number accepted in place of a text. The error table further down
  // holds the other side of that bound, where 65536 is refused.
  const FormCase cases[] = {
      {"ICON \"app\", 7, 1, 2", "app", {7, 1, 2, 0, 0}, 0},
      {"ICON 101, 7, 1, 2, 18, 20", "", {7, 1, 2, 18, 20}, 0},
      {"ICON \"app\", 7, 1, 2, 18, 20, SS_CENTERIMAGE, WS_EX_CLIENTEDGE",
       "app",
       {7, 1, 2, 18, 20},
       0x200},
      {"COMBOBOX 7, 1, 2, 30, 40, CBS_DROPDOWN, WS_EX_CLIENTEDGE", "", {7, 1, 2, 30, 40}, 0x200},
      {"SCROLLBAR 7, 1, 2, 30, 8", "", {7, 1, 2, 30, 8}, 0},
      {"STATE3 \"Drei\", 7, 1, 2, 30, 10, 0, WS_EX_STATICEDGE", "Drei", {7, 1, 2, 30, 10}, 0x20000},
      {"AUTO3STATE \"Drei\", 7, 1, 2, 30, 10", "Drei", {7, 1, 2, 30, 10}, 0},
      {"PUSHBOX \"Box\", 7, 1, 2, 30, 10", "Box", {7, 1, 2, 30, 10}, 0},
      {"LTEXT 65535, 7, 1, 2, 30, 10", "", {7, 1, 2, 30, 10}, 0},
      {"CONTROL \"Eigen\", 7, \"MyClass\", 0, 1, 2, 30, 10, WS_EX_CLIENTEDGE",
       "Eigen",
       {7, 1, 2, 30, 10},
       0x200},
      {"CONTROL 5, 7, 0x82, SS_ICON, 1, 2, 30, 10", "", {7, 1, 2, 30, 10}, 0},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.statement);
    ResourceFile file = ParseResources(DialogWith(c.statement), "T.RC");
    const ControlTemplate& control = OnlyControl(file);
    EXPECT_EQ(control.text, c.text);
    // Comparing the five numbers as one vector prints them together on failure, which shows a
    // shifted argument list at once. The order must be the one given at `idAndRect`.
    EXPECT_EQ(std::vector<int>({control.id, control.x, control.y, control.w, control.h}),
              c.idAndRect);
    EXPECT_EQ(control.exStyle, c.exStyle);
  }
}

struct StyleCase {
  std::string style;  // written after an EDITTEXT, whose default is 0x50810000
  // The whole style word including the EDITTEXT default, not just the bits that the expression
  // contributes.
  std::uint32_t expected;
};

// An expression yields bits to set and bits to take away, and the later term wins. `WS_TABSTOP |
// NOT WS_TABSTOP` ends without the tab stop (0x50800000), while the reverse order takes it from
// the default and sets it again (0x50810000). A NOT applied to a NOT cancels it.
TEST(ResourceParser, StyleExpressionsCombineWithTheDefaultLeftToRight) {
  // Traced through `0x34 - (NOT 1) + (NOT 0x14)`: the value starts as 0x34, NOT 1 finds no such
  // bit to remove, and NOT 0x14 leaves 0x20. Neither NOT term adds or subtracts a number of its
  // own. Combined with the default, where those bits are clear anyway, the result is 0x50810020.
  const StyleCase cases[] = {
      {"ES_MULTILINE | ES_READONLY", 0x50810804},
      {"NOT WS_TABSTOP", 0x50800000},
      {"NOT WS_BORDER | ES_RIGHT", 0x50010002},
      {"NOT (WS_TABSTOP | WS_BORDER)", 0x50000000},
      {"(ES_MULTILINE | ES_AUTOVSCROLL) | WS_VSCROLL", 0x50A10044},
      {"WS_TABSTOP | NOT WS_TABSTOP", 0x50800000},
      {"NOT WS_TABSTOP | WS_TABSTOP", 0x50810000},
      {"NOT NOT WS_TABSTOP", 0x50810000},
      {"0x800 | 4", 0x50810804},
      {"2048L", 0x50810800},
      {"NOT WS_VISIBLE", 0x40810000},
      {"0x40l", 0x50810040},
      {"ES_MULTILINE + ES_READONLY", 0x50810804},
      {"(WS_VSCROLL | ES_RIGHT) & ~ES_RIGHT", 0x50A10000},
      {"~0 & 0x4", 0x50810004},
      {"WS_VSCROLL | 2 + 4", 0x50A10006},
      {"0x10 - 0x8 | NOT WS_BORDER", 0x50010008},
      {"-(-4)", 0x50810004},
      // A NOT term's bits are taken from what the terms before it set, then from the default.
      {"0x34 - (NOT 1) + (NOT 0x14)", 0x50810020},
      {"(NOT 7) | 1", 0x50810001},
      {"ES_RIGHT | ES_CENTER + NOT ES_CENTER", 0x50810002},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    // The style is the last argument of EDITTEXT here, so the expression under test ends at the
    // newline that DialogWith adds.
    ResourceFile file = ParseResources(DialogWith("EDITTEXT 7, 1, 2, 30, 12, " + c.style), "T.RC");
    EXPECT_EQ(OnlyControl(file).style, c.expected);
  }
}

struct NumberCase {
  std::string expression;  // written as an EDITTEXT's identifier
  // Signed, because an identifier may be -1. Expressions that come out with all 32 bits set, such
  // as `~0` and `0xFFFFFFFF`, are expected as -1 too.
  int expected;
};

// The binary operators share one precedence and group left to right; unary ones bind tighter.
TEST(ResourceParser, NumbersAreExpressionsReadLeftToRight) {
  // `10 - 3 - 2` is (10 - 3) - 2 = 5, and parentheses change it to 9. `2 + 3 & 4` is 5 & 4 = 4.
  // NOT works here as in styles: in `15 + ((NOT 1 | NOT 2 | NOT 4) | 2)` the bits 1, 2 and 4 are
  // removed from 15, leaving 8, and then the 2 is added, giving 10.
  const NumberCase cases[] = {
      {"100 + 7", 107},
      {"2 + 3 | 8", 13},
      {"1 | 2 + 4", 7},
      {"2 + 3 & 4", 4},
      {"10 - 3 - 2", 5},
      {"10 - (3 - 2)", 9},
      {"~0", -1},
      {"0 - 1", -1},
      {"-1", -1},
      {"0xFFFFFFFF", -1},
      {"- -5", 5},
      {"(0x40l)", 64},
      {"0x40L + 1l", 65},
      {"7 | NOT 2", 5},
      {"0xFF & ~0x0F", 0xF0},
      {"15 + ((NOT 1 | NOT 2 | NOT 4) | 2)", 10},
      {"61 + NOT 1", 60},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // The identifier is the first argument of EDITTEXT, so the expression has to stop at the comma
    // that follows it. If the parser read too little or too much, the rest of the line would no
    // longer fit.
    ResourceFile file =
        ParseResources(DialogWith("EDITTEXT " + c.expression + ", 1, 2, 30, 12"), "T.RC");
    EXPECT_EQ(OnlyControl(file).id, c.expected);
  }
  // The four numbers of a dialog header go through the same kind of expression: 1 + 9 is 10, (5)
  // is 5, 100 - 20 is 80 and 0x10 | 0x20 is 48. The block is empty, which is allowed.
  ResourceFile file =
      ParseResources("D DIALOG 1 + 9, (5), 100 - 20, 0x10 | 0x20\nBEGIN\nEND\n", "T.RC");
  // A fatal check, because the next line indexes the vector without a bounds check.
  ASSERT_EQ(file.dialogs.size(), 1u);
  const DialogTemplate& dialog = file.dialogs[0];
  EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.w, dialog.h}),
            std::vector<int>({10, 5, 80, 48}));
}

// A single statement with every field set to a different kind of value. The keyword and class are
// written in lower case and come back in upper case, while the text keeps its case and its
// ampersand.
TEST(ResourceParser, ControlKeepsItsTextPositionKeywordAndExtendedStyle) {
  ResourceFile file = ParseResources(
      DialogWith("control \"&Weiter\", 115, \"button\", BS_DEFPUSHBUTTON | WS_TABSTOP, "
                 "-3, 4, 50, 14, WS_EX_CLIENTEDGE"),
      "T.RC");
  const ControlTemplate& control = OnlyControl(file);
  EXPECT_EQ(control.keyword, "CONTROL");
  EXPECT_EQ(control.className, "BUTTON");
  EXPECT_EQ(control.text, "&Weiter");
  EXPECT_EQ(control.id, 115);
  // A position may be negative, unlike a width or height, which the error table shows being
  // refused below zero.
  EXPECT_EQ(control.x, -3);
  EXPECT_EQ(control.y, 4);
  EXPECT_EQ(control.w, 50);
  EXPECT_EQ(control.h, 14);
  // CONTROL's base 0x50000000 plus BS_DEFPUSHBUTTON (1) and WS_TABSTOP (0x10000).
  EXPECT_EQ(control.style, 0x50010001u);
  EXPECT_EQ(control.exStyle, 0x200u);
  // Lines count from 1. DialogWith puts two lines in front of the control.
  EXPECT_EQ(control.line, 3);
}

struct CheckedCase {
  std::string statement;
  // Kept apart from the style word: RF_CHECKED sets this flag and adds no bit to `style`.
  bool checked;
  std::uint32_t style;
};

// RF_CHECKED is recognised by its name and not by a number, so a plain 0x10 sets that bit and
// leaves the button unchecked (0x50000009 becomes 0x50000019). The flag follows the same
// left-to-right rule as style bits: `RF_CHECKED | NOT RF_CHECKED` ends unchecked, and the reverse
// order ends checked.
TEST(ResourceParser, RfCheckedMarksAButtonCheckedAndNoStyleNumberDoes) {
  // `~0 & 0xFFFF` is the broadest of the number cases: all low 16 bits are set, the style becomes
  // 0x5001FFFF and the button still stays unchecked. In the row with `NOT (WS_TABSTOP |
  // RF_CHECKED)` the style is unchanged, since the default of AUTORADIOBUTTON has no tab stop to
  // lose.
  const CheckedCase cases[] = {
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, RF_CHECKED", true, 0x50000009},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10", false, 0x50000009},
      {"AUTOCHECKBOX \"a\", 7, 1, 2, 30, 10, WS_GROUP | RF_CHECKED", true, 0x50030003},
      {"AUTO3STATE \"a\", 7, 1, 2, 30, 10, RF_CHECKED", true, 0x50010006},
      {"STATE3 \"a\", 7, 1, 2, 30, 10, RF_CHECKED | WS_GROUP", true, 0x50030005},
      {"CONTROL \"a\", 7, \"BUTTON\", BS_RADIOBUTTON | RF_CHECKED, 1, 2, 30, 10", true, 0x50000004},
      {"CONTROL \"a\", 7, 0x80, RF_CHECKED | BS_AUTOCHECKBOX, 1, 2, 30, 10", true, 0x50000003},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, RF_CHECKED | NOT RF_CHECKED", false, 0x50000009},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, NOT RF_CHECKED | RF_CHECKED", true, 0x50000009},
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, NOT (WS_TABSTOP | RF_CHECKED)", false, 0x50000009},
      // Numbers whose bits once stood for the flag leave a button unchecked, with the bits kept.
      {"AUTORADIOBUTTON \"a\", 7, 1, 2, 30, 10, 0x10", false, 0x50000019},
      {"AUTOCHECKBOX \"a\", 7, 1, 2, 30, 10, ~0 & 0xFFFF", false, 0x5001FFFF},
      {"CONTROL \"a\", 7, \"BUTTON\", BS_AUTOCHECKBOX | 0x10, 1, 2, 30, 10", false, 0x50000013},
      {"CONTROL \"\", 7, \"EDIT\", 0x10, 1, 2, 30, 10", false, 0x50000010},
  };
  for (const CheckedCase& c : cases) {
    SCOPED_TRACE(c.statement);
    const ResourceFile file = ParseResources(DialogWith(c.statement), "T.RC");
    const ControlTemplate& control = OnlyControl(file);
    EXPECT_EQ(control.checked, c.checked);
    EXPECT_EQ(control.style, c.style);
  }
}

struct DialogStyleCase {
  // A non-empty entry must end with a newline, because BEGIN is appended directly after it and
  // would otherwise merge with the last token.
  std::string statements;  // between the header line and BEGIN
  // The style after the caption and font adjustments, which can differ from the number written in
  // STYLE.
  std::uint32_t style;
};

// Without STYLE the dialog starts from 0x80880000 (WS_POPUP, WS_BORDER, WS_SYSMENU); a written
// STYLE replaces that entirely. A CAPTION, even an empty one, then adds WS_CAPTION 0xC00000. The
// bit DS_SETFONT 0x40 follows the FONT statement alone: it is added when there is one and removed
// when there is none.
TEST(ResourceParser, DialogStyleIsTheDefaultOrTheWrittenOnePlusCaptionAndFontBits) {
  // STYLE 0x01234567 without a FONT loses 0x40, so 0x67 becomes 0x27 and the result is 0x01234527.
  // The adjustments don't depend on the order of the statements: a CAPTION before `STYLE 0` still
  // leaves its bits in the result. 0xFFFE0000 is the near side of a limit, since a style whose
  // high 16 bits are all set is an error.
  const DialogStyleCase cases[] = {
      {"", 0x80880000},
      {"CAPTION \"x\"\n", 0x80C80000},
      {"FONT 8, \"MS Sans Serif\"\n", 0x80880040},
      {"STYLE WS_POPUP | DS_MODALFRAME\n", 0x80000080},
      {"STYLE DS_MODALFRAME | WS_POPUP | WS_SYSMENU\nCAPTION \"x\"\nFONT 8, \"Arial\"\n",
       0x80C800C0},
      {"STYLE 0x01234567\n", 0x01234527},
      {"STYLE WS_POPUP | DS_SETFONT\n", 0x80000000},
      {"STYLE DS_SHELLFONT\n", 0x00000008},
      {"STYLE DS_SETFONT\nFONT 8, \"Arial\"\n", 0x00000040},
      {"STYLE 0x00FF00FF\n", 0x00FF00BF},
      {"CAPTION \"\"\nSTYLE 0\n", 0x00C00000},
      {"CAPTION \"x\" FONT 42, \"F\" STYLE 0\n", 0x00C00040},
      {"STYLE 0xFF00FF00\n", 0xFF00FF00},
      {"STYLE 0xFFFE0000\n", 0xFFFE0000},
      {"STYLE 0xFF00FF03 & ~(NOT (1 | 2))\n", 0xFF00FF03},
  };
  for (const DialogStyleCase& c : cases) {
    SCOPED_TRACE(c.statements);
    ResourceFile file =
        ParseResources("D DIALOG 1, 2, 3, 4\n" + c.statements + "BEGIN\nEND\n", "T.RC");
    EXPECT_EQ(file.dialogs.at(0).style, c.style);
  }
}

// The menu is defined after the dialog that names it, so a dialog may refer forward. The header
// statements are given in one order here; the styles test above also puts STYLE after CAPTION and
// FONT.
TEST(ResourceParser, DialogHeaderStatementsAreKept) {
  ResourceFile file = ParseResources(
      "HAUPT DIALOGEX 10, 20, 300, 200\n"
      "EXSTYLE WS_EX_APPWINDOW\n"
      "CAPTION \"Rillenfix für Windows\"\n"
      "FONT 9, \"Courier New\"\n"
      "MENU HAUPTMENU\n"
      "BEGIN\nEND\n"
      "HAUPTMENU MENU\nBEGIN\nMENUITEM \"&Ende\", 14\nEND\n",
      "T.RC");
  ASSERT_EQ(file.dialogs.size(), 1u);
  const DialogTemplate& dialog = file.dialogs[0];
  EXPECT_EQ(dialog.name, "HAUPT");
  EXPECT_TRUE(dialog.extended);
  EXPECT_EQ(dialog.x, 10);
  EXPECT_EQ(dialog.y, 20);
  EXPECT_EQ(dialog.w, 300);
  EXPECT_EQ(dialog.h, 200);
  // The value of WS_EX_APPWINDOW.
  EXPECT_EQ(dialog.exStyle, 0x40000u);
  EXPECT_EQ(dialog.caption, "Rillenfix für Windows");
  EXPECT_EQ(dialog.fontSize, 9);
  EXPECT_EQ(dialog.fontFace, "Courier New");
  EXPECT_EQ(dialog.menu, "HAUPTMENU");
  // The line on which the dialog's name stands, which the duplicate-name error later quotes.
  EXPECT_EQ(dialog.line, 1);
  EXPECT_TRUE(dialog.controls.empty());
}

// A popup is an item that holds further items, so the result is a tree. The inner popup uses
// braces inside a BEGIN block, which checks that the block styles may be nested in each other. The
// `\\t` in the source reaches the parser as a backslash and a t, and has to come back as a real
// tab character.
TEST(ResourceParser, MenusKeepPopupsSeparatorsIdentifiersAndTabs) {
  ResourceFile file = ParseResources(
      "M MENU\n"
      "BEGIN\n"
      "  POPUP \"&Datei\"\n"
      "  BEGIN\n"
      "    MENUITEM \"&Öffnen...\\tF3\", 11\n"
      "    MENUITEM SEPARATOR\n"
      "    POPUP \"&Mehr\" { MENUITEM \"x\", 211 }\n"
      "  END\n"
      "  MENUITEM \"&Hilfe\", 43\n"
      "END\n",
      "T.RC");
  ASSERT_EQ(file.menus.size(), 1u);
  const MenuTemplate& menu = file.menus[0];
  EXPECT_EQ(menu.name, "M");
  ASSERT_EQ(menu.items.size(), 2u);
  const MenuItemTemplate& datei = menu.items[0];
  EXPECT_EQ(datei.text, "&Datei");
  // The separator counts as an item of its own, which makes three children with the nested popup
  // last. The fatal size checks here and below protect the indexing that follows them.
  ASSERT_EQ(datei.items.size(), 3u);
  EXPECT_EQ(datei.items[0].text, "&Öffnen...\tF3");
  EXPECT_EQ(datei.items[0].id, 11);
  EXPECT_TRUE(datei.items[1].separator);
  ASSERT_EQ(datei.items[2].items.size(), 1u);
  EXPECT_EQ(datei.items[2].items[0].id, 211);
  EXPECT_EQ(menu.items[1].text, "&Hilfe");
  EXPECT_EQ(menu.items[1].id, 43);
  // A plain item has neither children nor the separator mark. Those two fields are what tells the
  // kinds of item apart in this test.
  EXPECT_TRUE(menu.items[1].items.empty());
  EXPECT_FALSE(menu.items[1].separator);
}

// The same dialog in several spellings: block words or braces, comments anywhere, keywords in
// any case, CR LF lines, a byte order mark.
TEST(ResourceParser, BlockStylesCommentsAndKeywordCaseDoNotChangeTheTree) {
  // The fourth spelling opens with BEGIN and closes with a brace, so the two styles need not match
  // within one block. The second ends without a final newline. The fifth starts with the three
  // bytes of the UTF-8 byte order mark, which must not become part of the first token.
  const std::string spellings[] = {
      "D DIALOG 0, 0, 100, 50\nBEGIN\nLTEXT \"a\", -1, 1, 1, 20, 8\nEDITTEXT 5, 1, 10, 20, 12\n"
      "END\n",
      "D DIALOG 0, 0, 100, 50\n{\n  LTEXT \"a\", -1, 1, 1, 20, 8\n  EDITTEXT 5, 1, 10, 20, 12\n}",
      "// the dialog\nd dialog 0, 0, 100, 50 /* size */\nbegin\nltext \"a\", -1, 1, 1, 20, 8 // "
      "label\n/* an edit\n   on two lines */ edittext 5, 1, 10, 20, 12\nend\n",
      "D DIALOG 0, 0, 100, 50\r\nBEGIN\r\nLTEXT \"a\", -1, 1, 1, 20, 8\r\nEDITTEXT 5, 1, 10, 20, "
      "12\r\n}\r\n",
      "\xEF\xBB\xBF#pragma code_page(65001)\nD DIALOG 0, 0, 100, 50\nBEGIN\nLTEXT \"a\", -1, 1, "
      "1, 20, 8\nEDITTEXT 5, 1, 10, 20, 12\nEND\n",
  };
  for (const std::string& text : spellings) {
    SCOPED_TRACE(text);
    ResourceFile file = ParseResources(text, "T.RC");
    EXPECT_TRUE(file.warnings.empty());
    ASSERT_EQ(file.dialogs.size(), 1u);
    ASSERT_EQ(file.dialogs[0].controls.size(), 2u);
    const ControlTemplate& label = file.dialogs[0].controls[0];
    const ControlTemplate& edit = file.dialogs[0].controls[1];
    EXPECT_EQ(label.keyword, "LTEXT");
    EXPECT_EQ(label.text, "a");
    EXPECT_EQ(label.id, -1);
    EXPECT_EQ(edit.keyword, "EDITTEXT");
    EXPECT_EQ(edit.id, 5);
    EXPECT_EQ(edit.y, 10);
    EXPECT_EQ(edit.style, 0x50810000u);
  }
}

struct StringCase {
  // The string as it stands in the resource file, with its quotes and any L prefix. The C++
  // escapes around it double the backslashes once more.
  std::string literal;
  // The decoded text. Characters outside ASCII are expected as the same characters written in this
  // source, whether they came in directly or through a numeric escape.
  std::string text;
};

// Numeric escapes have a maximum length, and the digits after it are ordinary text. Octal takes up
// to three digits, so `\0111` is a tab followed by "1". Hex takes up to two in a plain string, so
// `\x412` is "A2", but up to four in an L string, where `\x20AC` is the euro sign. A doubled quote
// and a backslash quote both give one quote.
TEST(ResourceParser, StringsUndoTheRcEscapes) {
  const StringCase cases[] = {
      {"\"Sag \"\"Ja\"\"\"", "Sag \"Ja\""},
      {"\"a\\tb\"", "a\tb"},
      {"\"a\\nb\\r\"", "a\nb\r"},
      {"\"C:\\\\DATEN\"", "C:\\DATEN"},
      {"\"\\\"x\\\"\"", "\"x\""},
      {"L\"wide\"", "wide"},
      {"\"Tonträger\"", "Tonträger"},
      {"\"\"", ""},
      {"\"a\\ab\"", "a\ab"},
      {"\"\\101B\"", "AB"},
      {"\"\\0111\"", "\t1"},
      {"\"x\\7y\"", "x\ay"},
      {"\"M\\374ller\"", "Müller"},
      {"\"\\x41\\x4a\\X4Bz\"", "AJKz"},
      {"\"\\x412\"", "A2"},
      {"\"\\xFC\\x7\"", "ü\a"},
      {"L\"\\x00FC\\x20AC!\"", "ü€!"},
      {"L\"\\x41G\"", "AG"},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.literal);
    // The literal sits before a comma and further arguments, so a string that ended too early or
    // too late would break the statement as well as the text.
    ResourceFile file = ParseResources(DialogWith("LTEXT " + c.literal + ", -1, 1, 1, 9, 9"), "T");
    EXPECT_EQ(OnlyControl(file).text, c.text);
  }
}

// Dialogs and menus are separate name spaces: "Eins" is found as a dialog and not as a menu.
// Lookups return null when nothing matches, so a caller has to check before using the result.
TEST(ResourceParser, LookupsIgnoreTheCaseOfNamesAndNeverFindLabels) {
  ResourceFile file = ParseResources(
      "Eins DIALOG 0, 0, 9, 9\nBEGIN\nLTEXT \"x\", -1, 0, 0, 9, 9\nEDITTEXT 3, 0, 0, 9, 9\nEND\n"
      "Karte MENU\nBEGIN\nEND\n",
      "T.RC");
  ASSERT_NE(file.Dialog("EINS"), nullptr);
  // The name keeps the spelling from the file; only the comparison ignores case.
  EXPECT_EQ(file.Dialog("EINS")->name, "Eins");
  EXPECT_EQ(file.Dialog("Zwei"), nullptr);
  ASSERT_NE(file.Menu("karte"), nullptr);
  EXPECT_EQ(file.Menu("Eins"), nullptr);
  // A reference to the dialog inside `file`, which must outlive it.
  const DialogTemplate& dialog = *file.Dialog("eins");
  ASSERT_NE(dialog.Control(3), nullptr);
  EXPECT_EQ(dialog.Control(3)->keyword, "EDITTEXT");
  // The LTEXT above does have the identifier -1, but -1 stands for "no identifier" and may be
  // shared by many labels, so a lookup for it finds nothing.
  EXPECT_EQ(dialog.Control(-1), nullptr);
  EXPECT_EQ(dialog.Control(4), nullptr);
  EXPECT_EQ(file.fileName, "T.RC");
}

// A numeric name is stored as "#" and its decimal value, so 0x66 becomes "#102". The menu number
// inside a dialog gets the same form, which lets `file.Menu` take the dialog's `menu` field
// directly.
TEST(ResourceParser, NumericResourcesAreFoundByHashAndNumber) {
  ResourceFile file = ParseResources(
      "101 DIALOGEX 0, 0, 10, 10\nMENU 104\nBEGIN\nEND\n"
      "0x66 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"
      "104 MENU\nBEGIN\nMENUITEM \"&Ende\", 7\nEND\n",
      "T.RC");
  ASSERT_EQ(file.dialogs.size(), 2u);
  EXPECT_EQ(file.dialogs[0].name, "#101");
  EXPECT_EQ(file.dialogs[0].menu, "#104");
  EXPECT_EQ(file.dialogs[1].name, "#102");
  ASSERT_NE(file.Menu(file.dialogs[0].menu), nullptr);
  EXPECT_EQ(file.Menu("#104")->items.at(0).id, 7);
  // Comparing addresses shows that the lookup returns the element in `file.dialogs` itself and not
  // a copy.
  EXPECT_EQ(file.Dialog("#101"), &file.dialogs[0]);
  // With a "#" in front the comparison is by value, so leading zeros make no difference.
  EXPECT_EQ(file.Dialog("#0101"), &file.dialogs[0]);
  EXPECT_EQ(file.Dialog("#102"), &file.dialogs[1]);
  // A plain "101" is a name, not a number, as for Windows.
  EXPECT_EQ(file.Dialog("101"), nullptr);
  // A "#" with no digits names nothing, and a longer number that merely begins with 101 must not
  // match 101.
  EXPECT_EQ(file.Dialog("#"), nullptr);
  EXPECT_EQ(file.Dialog("#1010"), nullptr);
  EXPECT_EQ(file.Menu("#101"), nullptr);
}

// Help identifiers are read and dropped: what follows them still parses.
TEST(ResourceParser, DialogexHelpIdentifiersAreReadAndDropped) {
  // The identifiers appear in three forms: as a fifth number in the header, after a control's
  // extended style, and as the expression `502 + 1`. The last control has none, so it also shows
  // that the parser is in step again after the two before it.
  ResourceFile file = ParseResources(
      "D DIALOGEX 1, 2, 30, 40, 0x1234\nCAPTION \"C\"\nBEGIN\n"
      "  PUSHBUTTON \"OK\", 1, 1, 2, 30, 14, WS_GROUP, WS_EX_CLIENTEDGE, 501\n"
      "  CONTROL \"\", 2, \"EDIT\", 0, 1, 2, 30, 14, 0, 502 + 1\n"
      "  EDITTEXT 3, 1, 2, 30, 14\nEND\n",
      "T.RC");
  ASSERT_EQ(file.dialogs.size(), 1u);
  const DialogTemplate& dialog = file.dialogs[0];
  EXPECT_EQ(std::vector<int>({dialog.x, dialog.y, dialog.w, dialog.h}),
            std::vector<int>({1, 2, 30, 40}));
  EXPECT_EQ(dialog.caption, "C");
  ASSERT_EQ(dialog.controls.size(), 3u);
  // PUSHBUTTON's default 0x50010000 with WS_GROUP (0x20000) added. The help number 501 must not
  // end up in this word or in the extended style.
  EXPECT_EQ(dialog.controls[0].style, 0x50030000u);
  EXPECT_EQ(dialog.controls[0].exStyle, 0x200u);
  EXPECT_EQ(dialog.controls[1].exStyle, 0u);
  EXPECT_EQ(dialog.controls[2].id, 3);
  // Unlike the ignored statements in the warnings table, a dropped help identifier is not
  // reported.
  EXPECT_TRUE(file.warnings.empty());
}

// The whole name has to match, apart from case. "Courier New Bold" begins with a known face and is
// still refused, so a prefix comparison would fail here. An empty name counts as not fixed pitch.
TEST(ResourceParser, FixedPitchFacesAreRecognisedWithoutCase) {
  EXPECT_TRUE(IsFixedPitchFace("Courier New"));
  EXPECT_TRUE(IsFixedPitchFace("courier"));
  EXPECT_TRUE(IsFixedPitchFace("LUCIDA CONSOLE"));
  EXPECT_FALSE(IsFixedPitchFace("MS Sans Serif"));
  EXPECT_FALSE(IsFixedPitchFace("Courier New Bold"));
  EXPECT_FALSE(IsFixedPitchFace(""));
}

struct WarningCase {
  std::string text;
  // The complete list in the order the parser reports it, so an extra warning fails the row just
  // like a missing one.
  std::vector<std::string> warnings;
};

// A warning has the form file:line:column, then the text, and names the place where the ignored
// part begins. The FONT row, for example, points at the comma in column 23 where the extra
// arguments start. An ignored LANGUAGE is reported once for each place it appears.
TEST(ResourceParser, ToleratedQuirksAreWarningsAndTheFileStillLoads) {
  // The unknown-menu warning comes after the others even when its line is earlier (5:1 stands
  // before 2:6), as a menu may still be defined further down. A skipped resource must end at its
  // own closing word: the STRINGTABLE row has "{ END" inside a string, and the VERSIONINFO row
  // nests blocks of both styles. Neither may swallow the dialog that follows.
  const WarningCase cases[] = {
      {"#pragma code_page(1252)\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:1: warning: code page 1252 is ignored: the file is read as UTF-8"}},
      {"#pragma once\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:1: warning: '#pragma once' is ignored"}},
      {"D DIALOG DISCARDABLE 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:10: warning: memory option DISCARDABLE is ignored"}},
      {"LANGUAGE 7, 1\nD DIALOG 0, 0, 9, 9\nLANGUAGE 7, 1\nBEGIN\nEND\n",
       {"T.RC:1:1: warning: LANGUAGE is ignored", "T.RC:3:1: warning: LANGUAGE is ignored"}},
      {"D DIALOGEX 0, 0, 9, 9\nFONT 8, \"MS Shell Dlg\", 400, 0, 1\nBEGIN\nEND\n",
       {"T.RC:2:23: warning: font weight, italic and character set are ignored"}},
      {"1 ICON \"app.ico\"\nIDI_X ICON DISCARDABLE \"res\\\\x.ico\"\n"
       "D DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:3: warning: resource type ICON is skipped: nothing here uses it",
        "T.RC:2:7: warning: resource type ICON is skipped: nothing here uses it"}},
      {"STRINGTABLE DISCARDABLE\nBEGIN\n  1 \"bell\\a, tab\\011, \\\"q\\\" { END\"\n"
       "  2, L\"\\0\"\nEND\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:1: warning: resource type STRINGTABLE is skipped: nothing here uses it"}},
      {"1 VERSIONINFO\n FILEVERSION 1,0,0,1\n FILEFLAGSMASK 0x3fL\nBEGIN\n"
       "  BLOCK \"StringFileInfo\"\n  {\n    VALUE \"CompanyName\", \"A & B\"\n  }\n"
       "  BLOCK \"VarFileInfo\" BEGIN VALUE \"Translation\", 0x407, 1252 END\nEND\n"
       "D DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:3: warning: resource type VERSIONINFO is skipped: nothing here uses it"}},
      {"A ACCELERATORS\n{\n  \"^C\", 100\n  VK_F1, 101, VIRTKEY, CONTROL\n}\n"
       "D DIALOG 0, 0, 9, 9\nBEGIN\nEND\nR RCDATA { 1, 2L, \"z\" }\n1 24 \"app.manifest\"\n",
       {"T.RC:1:3: warning: resource type ACCELERATORS is skipped: nothing here uses it",
        "T.RC:9:3: warning: resource type RCDATA is skipped: nothing here uses it",
        "T.RC:10:3: warning: resource type 24 is skipped: nothing here uses it"}},
      {"100 ICON \"subdir\" \"/app.ico\"\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:5: warning: resource type ICON is skipped: nothing here uses it"}},
      {"VERSION 3\nCHARACTERISTICS ~0\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:1: warning: VERSION is ignored", "T.RC:2:1: warning: CHARACTERISTICS is ignored"}},
      {"D DIALOGEX 0, 0, 9, 9\nCHARACTERISTICS 50\nVERSION 0x100\nBEGIN\nEND\n"
       "M MENU\nLANGUAGE 7, 1\nCHARACTERISTICS 1\nVERSION 2\nBEGIN\nEND\n",
       {"T.RC:2:1: warning: CHARACTERISTICS is ignored", "T.RC:3:1: warning: VERSION is ignored",
        "T.RC:7:1: warning: LANGUAGE is ignored", "T.RC:8:1: warning: CHARACTERISTICS is ignored",
        "T.RC:9:1: warning: VERSION is ignored"}},
      {"D DIALOG 0, 0, 9, 9\nMENU NOSUCH\nBEGIN\nEND\nLANGUAGE 7, 1\n",
       {"T.RC:5:1: warning: LANGUAGE is ignored",
        "T.RC:2:6: warning: dialog 'D' names the menu 'NOSUCH', which this file does not define: "
        "the window cannot be created"}},
      {"D DIALOG 0, 0, 10, 10\nMENU 104\nBEGIN\nEND\nM104 MENU\nBEGIN\nEND\n",
       {"T.RC:2:6: warning: dialog 'D' names the menu '#104', which this file does not define: the "
        "window cannot be created"}},
      {"D DIALOG 0, 0, 9, 9\nCLASS \"MeineKlasse\"\nCAPTION \"Titel\"\nBEGIN\nEND\n",
       {"T.RC:2:1: warning: CLASS is ignored: the service has no window classes"}},
      {"D DIALOGEX 0, 0, 9, 9\nclass 32770\nBEGIN\nEND\n",
       {"T.RC:2:1: warning: CLASS is ignored: the service has no window classes"}},
      {"D DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP\nCLASS Klasse\nBEGIN\nEND\n",
       {"T.RC:3:1: warning: CLASS is ignored: the service has no window classes"}},
      {"B BITMAP \"b.bmp\"\nC CURSOR \"c.cur\"\nD DIALOG 0, 0, 9, 9\nBEGIN\nEND\n",
       {"T.RC:1:3: warning: resource type BITMAP is skipped: nothing here uses it",
        "T.RC:2:3: warning: resource type CURSOR is skipped: nothing here uses it"}},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.text);
    ResourceFile file = ParseResources(c.text, "T.RC");
    EXPECT_EQ(file.warnings, c.warnings);
    // Every row contains exactly one dialog named D. Finding it shows that the parser carried on
    // at the right place after the ignored part.
    ASSERT_EQ(file.dialogs.size(), 1u);
    EXPECT_EQ(file.dialogs[0].name, "D");
  }
}

struct ErrorCase {
  std::string text;
  // The full text: position and message, then the source line indented by four spaces, then a
  // caret under the reported column.
  std::string message;
};

// The caret stands after four spaces plus column minus one. For column 17 that is 4 + 16 = 20
// spaces. A missing token is reported where the next one begins, which may be on the following
// line, and a file that ends too soon is reported just past its last token.
TEST(ResourceParser, ErrorsNameTheSpotShowTheLineAndPointAtIt) {
  const std::string head = "D DIALOG 0, 0, 100, 50\nBEGIN\n";
  // Columns count characters and not bytes: "Tonträger" takes one column per letter, so the -1
  // after it is in column 19. A tab counts as one column and is copied into the caret line, which
  // keeps the caret aligned at any tab width. The carriage return of a CR LF line is left out of
  // the shown source line.
  const ErrorCase cases[] = {
      {head + "PUSHBUTTON \"OK\" 1002, 10, 20, 40, 14\nEND\n",
       "T.RC:3:17: error: expected ',' after the control text\n"
       "    PUSHBUTTON \"OK\" 1002, 10, 20, 40, 14\n"
       "                    ^"},
      {head + "  PUSHBUTTON \"OK\", 1002 10, 20, 40, 14\nEND\n",
       "T.RC:3:25: error: expected ',' after the control identifier\n"
       "      PUSHBUTTON \"OK\", 1002 10, 20, 40, 14\n"
       "                            ^"},
      {head + "LTEXT \"Tonträger\" -1, 1, 1, 40, 8\nEND\n",
       "T.RC:3:19: error: expected ',' after the control text\n"
       "    LTEXT \"Tonträger\" -1, 1, 1, 40, 8\n"
       "                      ^"},
      {head + "\tLTEXT \"a\" -1, 1, 1, 10, 8\nEND\n",
       "T.RC:3:12: error: expected ',' after the control text\n"
       "    \tLTEXT \"a\" -1, 1, 1, 10, 8\n"
       "    \t          ^"},
      {"D DIALOG 0, 0, 100, 50\r\nBEGIN\r\nLTEXT \"a\" -1, 1, 1, 10, 8\r\nEND\r\n",
       "T.RC:3:11: error: expected ',' after the control text\n"
       "    LTEXT \"a\" -1, 1, 1, 10, 8\n"
       "              ^"},
      {head + "EDITTEXT 111, 10, 10, 120, 12, WS_TABSTOPP\nEND\n",
       "T.RC:3:32: error: unknown style name 'WS_TABSTOPP'\n"
       "    EDITTEXT 111, 10, 10, 120, 12, WS_TABSTOPP\n"
       "                                   ^"},
      {head + "EDITTEXT IDC_NAME, 1, 1, 10, 10\nEND\n",
       "T.RC:3:10: error: expected a number for the control identifier, found 'IDC_NAME'\n"
       "    EDITTEXT IDC_NAME, 1, 1, 10, 10\n"
       "             ^"},
      {head + "EDITTEXT 70000, 1, 1, 10, 10\nEND\n",
       "T.RC:3:10: error: the control identifier must lie between -1 and 65535\n"
       "    EDITTEXT 70000, 1, 1, 10, 10\n"
       "             ^"},
      {head + "EDITTEXT 111, 10, 10, 120, 12\nEDITTEXT 111, 10, 30, 120, 12\nEND\n",
       "T.RC:4:10: error: control identifier 111 is already used on line 3\n"
       "    EDITTEXT 111, 10, 30, 120, 12\n"
       "             ^"},
      {head + "LTEXT \"Interpret, -1, 10, 10, 40, 8\nEND\n",
       "T.RC:3:7: error: unterminated string\n"
       "    LTEXT \"Interpret, -1, 10, 10, 40, 8\n"
       "          ^"},
      {head + "LTEXT \"a\\xg\", -1, 1, 1, 10, 8\nEND\n",
       "T.RC:3:9: error: '\\x' in a string needs hex digits after it\n"
       "    LTEXT \"a\\xg\", -1, 1, 1, 10, 8\n"
       "            ^"},
      {head + "LTEXT L\"a\\xD800\", -1, 1, 1, 10, 8\nEND\n",
       "T.RC:3:10: error: the escape '\\xD800' names no character\n"
       "    LTEXT L\"a\\xD800\", -1, 1, 1, 10, 8\n"
       "             ^"},
      {head + "LTEXT \"a\\qb\", -1, 1, 1, 10, 8\nEND\n",
       "T.RC:3:9: error: unknown escape '\\q' in a string\n"
       "    LTEXT \"a\\qb\", -1, 1, 1, 10, 8\n"
       "            ^"},
      {"/* header\nD DIALOG 0, 0, 100, 50\n",
       "T.RC:1:1: error: unterminated comment\n"
       "    /* header\n"
       "    ^"},
      {head + "LTEXT \"a\", -1, 1, 1, 10, 8 @\nEND\n",
       "T.RC:3:28: error: unexpected character '@'\n"
       "    LTEXT \"a\", -1, 1, 1, 10, 8 @\n"
       "                               ^"},
      {"D DIALOG 0, 0, 100, 50\nCAPTION \"M\xFCller\"\nBEGIN\nEND\n",
       "T.RC:2:11: error: the file is not UTF-8 here\n"
       "    CAPTION \"M\xFCller\"\n"
       "              ^"},
      {head + "CTEXT 65536, 42, 1, 1, 1, 1\nEND\n",
       "T.RC:3:7: error: the resource number in place of the text must lie between 0 and 65535\n"
       "    CTEXT 65536, 42, 1, 1, 1, 1\n"
       "          ^"},
      {"D DIALOG 0, 0, 100, 50\nVERSION\nBEGIN\nEND\n",
       "T.RC:3:1: error: expected a number for the version, found 'BEGIN'\n"
       "    BEGIN\n"
       "    ^"},
      {head + "COMBO 107, 10, 10, 50, 50\nEND\n",
       "T.RC:3:1: error: unknown control statement 'COMBO'\n"
       "    COMBO 107, 10, 10, 50, 50\n"
       "    ^"},
      {head + "CONTROL \"x\", 5, \"\", 0, 1, 1, 10, 10\nEND\n",
       "T.RC:3:17: error: the control class must not be empty\n"
       "    CONTROL \"x\", 5, \"\", 0, 1, 1, 10, 10\n"
       "                    ^"},
      {head + "CONTROL \"x\", 5, 0x10000, 0, 1, 1, 10, 10\nEND\n",
       "T.RC:3:17: error: a numeric control class must lie between 0 and 65535\n"
       "    CONTROL \"x\", 5, 0x10000, 0, 1, 1, 10, 10\n"
       "                    ^"},
      {head + "CONTROL \"x\", 5, 0, 1, 1, 10, 10\nEND\n",
       "T.RC:4:1: error: expected ',' after the width\n"
       "    END\n"
       "    ^"},
      {head + "ICON \"app\", 5, 1, 1, 32\nEND\n",
       "T.RC:4:1: error: expected ',' after the width\n"
       "    END\n"
       "    ^"},
      {head + "ICON \"app\", 5, 1\nEND\n",
       "T.RC:4:1: error: expected ',' after the x position\n"
       "    END\n"
       "    ^"},
      {head + "COMBOBOX 7, 1, 1, 40, 14, CBS_DROPDOWN | RF_CHECKED\nEND\n",
       "T.RC:3:42: error: RF_CHECKED applies only to check boxes and radio buttons\n"
       "    COMBOBOX 7, 1, 1, 40, 14, CBS_DROPDOWN | RF_CHECKED\n"
       "                                             ^"},
      {head + "GROUPBOX \"G\", -1, 1, 1, 40, 14, NOT RF_CHECKED\nEND\n",
       "T.RC:3:37: error: RF_CHECKED applies only to check boxes and radio buttons\n"
       "    GROUPBOX \"G\", -1, 1, 1, 40, 14, NOT RF_CHECKED\n"
       "                                        ^"},
      {head + "LTEXT \"a\", -1, 1, 1, 40, 14, 0, RF_CHECKED\nEND\n",
       "T.RC:3:33: error: RF_CHECKED applies only to check boxes and radio buttons\n"
       "    LTEXT \"a\", -1, 1, 1, 40, 14, 0, RF_CHECKED\n"
       "                                    ^"},
      {"D DIALOG 0, 0, 100, 50\nSTYLE RF_CHECKED\nBEGIN\nEND\n",
       "T.RC:2:7: error: RF_CHECKED applies only to check boxes and radio buttons\n"
       "    STYLE RF_CHECKED\n"
       "          ^"},
      {"1 DIALOG 1, 2, 3, 4\nSTYLE 0xFFFF0001 {}\n",
       "T.RC:2:7: error: a dialog style with all of its high 16 bits set (0xFFFF0001) is not a "
       "window "
       "style\n"
       "    STYLE 0xFFFF0001 {}\n"
       "          ^"},
      {"D DIALOGEX 1, 2, 3, 4\nCAPTION \"x\"\nSTYLE ~0 - 0x00C00000\nBEGIN\nEND\n",
       "T.RC:3:7: error: a dialog style with all of its high 16 bits set (0xFFFFFFBF) is not a "
       "window "
       "style\n"
       "    STYLE ~0 - 0x00C00000\n"
       "          ^"},
      {head + "PUSHBUTTON \"OK\", 1, 1, 1, 40, 14, RF_CHECKED\nEND\n",
       "T.RC:3:35: error: RF_CHECKED applies only to check boxes and radio buttons\n"
       "    PUSHBUTTON \"OK\", 1, 1, 1, 40, 14, RF_CHECKED\n"
       "                                      ^"},
      {head + "EDITTEXT 1, 1, 1, 10, 10, (ES_MULTILINE | WS_VSCROLL\nEND\n",
       "T.RC:4:1: error: expected ')' to close the '(' on line 3, found 'END'\n"
       "    END\n"
       "    ^"},
      {head + "LTEXT \"a\", -1, 1, 1, 10, 8\n",
       "T.RC:3:27: error: the file ends before the END of dialog 'D'\n"
       "    LTEXT \"a\", -1, 1, 1, 10, 8\n"
       "                              ^"},
      {"D DIALOG 0, 0, 100 - 200, 50\nBEGIN\nEND\n",
       "T.RC:1:16: error: the width must lie between 0 and 32767\n"
       "    D DIALOG 0, 0, 100 - 200, 50\n"
       "                   ^"},
      {head + "EDITTEXT 1 + , 1, 1, 10, 10\nEND\n",
       "T.RC:3:14: error: expected a number for the control identifier, found ','\n"
       "    EDITTEXT 1 + , 1, 1, 10, 10\n"
       "                 ^"},
      {head + "EDITTEXT (1 + 2, 1, 1, 10, 10\nEND\n",
       "T.RC:3:16: error: expected ')' to close the '(' on line 3, found ','\n"
       "    EDITTEXT (1 + 2, 1, 1, 10, 10\n"
       "                   ^"},
      {head + "EDITTEXT 1, 1, 1, 10, 10, ES_LEFT & ~\nEND\n",
       "T.RC:4:1: error: unknown style name 'END'\n"
       "    END\n"
       "    ^"},
      {head + "EDITTEXT 1, 1, 1, 10, 10, 0x40ll\nEND\n",
       "T.RC:3:27: error: malformed number '0x40ll'\n"
       "    EDITTEXT 1, 1, 1, 10, 10, 0x40ll\n"
       "                              ^"},
      {head + "EDITTEXT 1, 1, 1, 10, 10, 2 * 3\nEND\n",
       "T.RC:3:29: error: '*' is not supported in numbers: write the number itself\n"
       "    EDITTEXT 1, 1, 1, 10, 10, 2 * 3\n"
       "                                ^"},
      {"LANGUAGE 7 / 2, 1\n",
       "T.RC:1:12: error: '/' is not supported in numbers: write the number itself\n"
       "    LANGUAGE 7 / 2, 1\n"
       "               ^"},
      {"name/with/slashes RCDATA { 1 }\n",
       "T.RC:1:5: error: unexpected character '/'\n"
       "    name/with/slashes RCDATA { 1 }\n"
       "        ^"},
      {"D DIALOG 0, 0, 100, 50, 7\nBEGIN\nEND\n",
       "T.RC:1:23: error: a help identifier needs DIALOGEX\n"
       "    D DIALOG 0, 0, 100, 50, 7\n"
       "                          ^"},
      {head + "PUSHBUTTON \"OK\", 1, 1, 1, 40, 14, 0, 0, 9\nEND\n",
       "T.RC:3:39: error: a help identifier needs DIALOGEX\n"
       "    PUSHBUTTON \"OK\", 1, 1, 1, 40, 14, 0, 0, 9\n"
       "                                          ^"},
      {"D DIALOGEX 0, 0, 100, 50\nBEGIN\nEDITTEXT 1, 1, 1, 9, 9, 0, 0, 7, 8\nEND\n",
       "T.RC:3:32: error: expected a control statement or END, found ','\n"
       "    EDITTEXT 1, 1, 1, 9, 9, 0, 0, 7, 8\n"
       "                                   ^"},
      {"D DIALOG 0, 0, 100\nBEGIN\nEND\n",
       "T.RC:2:1: error: expected ',' after the width\n"
       "    BEGIN\n"
       "    ^"},
      {"D DIALOG 0, 0, -5, 50\nBEGIN\nEND\n",
       "T.RC:1:16: error: the width must lie between 0 and 32767\n"
       "    D DIALOG 0, 0, -5, 50\n"
       "                   ^"},
      {"D DIALOG 0, 0, 100, 50\nCLASS 70000\nBEGIN\nEND\n",
       "T.RC:2:7: error: the window class must lie between 0 and 65535\n"
       "    CLASS 70000\n"
       "          ^"},
      {"D DIALOG 0, 0, 100, 50\nCLASS\nBEGIN\nEND\n",
       "T.RC:3:1: error: expected the window class, found 'BEGIN'\n"
       "    BEGIN\n"
       "    ^"},
      {"D DIALOG 0, 0, 100, 50\nFONT 8, \"MS Sans Serif\", 400\nBEGIN\nEND\n",
       "T.RC:2:24: error: font weight, italic and character set need DIALOGEX\n"
       "    FONT 8, \"MS Sans Serif\", 400\n"
       "                           ^"},
      {"D DIALOG 0, 0, 10, 10\nBEGIN\nEND\nd DIALOG 0, 0, 10, 10\nBEGIN\nEND\n",
       "T.RC:4:1: error: dialog 'd' is already defined on line 1\n"
       "    d DIALOG 0, 0, 10, 10\n"
       "    ^"},
      {"70000 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n",
       "T.RC:1:1: error: a numeric resource name must lie between 0 and 65535\n"
       "    70000 DIALOG 0, 0, 10, 10\n"
       "    ^"},
      {"101 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n0x65 DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n",
       "T.RC:4:1: error: dialog '#101' is already defined on line 1\n"
       "    0x65 DIALOGEX 0, 0, 10, 10\n"
       "    ^"},
      {"104 MENU\nBEGIN\nEND\n104 MENU\nBEGIN\nEND\n",
       "T.RC:4:1: error: menu '#104' is already defined\n"
       "    104 MENU\n"
       "    ^"},
      {"V VERSIONINFO\nFILEVERSION 1, 0\nBEGIN\nBLOCK \"x\"\nBEGIN\nEND\n",
       "T.RC:6:4: error: the file ends before the END of the VERSIONINFO resource\n"
       "    END\n"
       "       ^"},
      {"I ICON\n",
       "T.RC:1:7: error: the file ends before the body of the ICON resource\n"
       "    I ICON\n"
       "          ^"},
      {"STRINGTABLE\nBEGIN\n1 \"a\\qb\"\nEND\n",
       "T.RC:3:5: error: unknown escape '\\q' in a string\n"
       "    1 \"a\\qb\"\n"
       "        ^"},
      {"\"D\" DIALOG 0, 0, 10, 10\n",
       "T.RC:1:1: error: expected a resource name, found a string\n"
       "    \"D\" DIALOG 0, 0, 10, 10\n"
       "    ^"},
      {"#define IDOK 1\n",
       "T.RC:1:1: error: '#define' is not supported: write identifiers as numbers\n"
       "    #define IDOK 1\n"
       "    ^"},
      {"M MENU\nBEGIN\nMENUITEM \"&Beenden\" 14\nEND\n",
       "T.RC:3:21: error: expected ',' after the menu text\n"
       "    MENUITEM \"&Beenden\" 14\n"
       "                        ^"},
      {"M MENU\nBEGIN\nMENUITEM \"&Beenden\", 14, GRAYED\nEND\n",
       "T.RC:3:24: error: menu options such as GRAYED or CHECKED are not supported\n"
       "    MENUITEM \"&Beenden\", 14, GRAYED\n"
       "                           ^"},
      {"M MENU\nBEGIN\nPOPUP \"&Datei\"\nBEGIN\nEND\n",
       "T.RC:5:4: error: the file ends before the END of menu 'M'\n"
       "    END\n"
       "       ^"},
      {"M MENU\nBEGIN\nLTEXT \"a\", -1, 1, 1, 1, 1\nEND\n",
       "T.RC:3:1: error: expected POPUP, MENUITEM or END, found 'LTEXT'\n"
       "    LTEXT \"a\", -1, 1, 1, 1, 1\n"
       "    ^"},
  };
  // The high-bits check looks at the finished style. In the row with `~0 - 0x00C00000` the written
  // value is 0xFF3FFFFF, which would pass; the CAPTION adds 0xC00000 and the missing FONT removes
  // 0x40, giving the 0xFFFFFFBF in the message. The error still points at the STYLE expression.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The whole message is compared, so a changed word, column or caret position in the parser
    // needs the same change in the table.
    EXPECT_EQ(ErrorOf(c.text), c.message);
  }
}

// Nesting is bounded, so that a file of a million "(" is refused at its spot instead of
// overflowing the stack; a hundred levels still load.
TEST(ResourceParser, DeepNestingIsRefusedWhereItPassesTheBound) {
  // Builds the long inputs from a count, so the table can show the depth instead of the text.
  auto repeat = [](std::string_view piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k)
      text += piece;
    return text;
  };
  auto style = [](const std::string& expression) {
    return "D DIALOG 0, 0, 10, 10\nSTYLE " + expression + "\nBEGIN\nEND\n";
  };
  auto popups = [&](int depth) {
    return "M MENU\nBEGIN\n" + repeat("POPUP \"a\"\nBEGIN\n", depth) + "MENUITEM \"b\", 1\n" +
           repeat("END\n", depth) + "END\n";
  };
  // The bound of 100 is part of both texts, so raising it in the parser means changing these
  // strings and the positions in the table.
  const std::string expressions = "expressions nested more than 100 deep are not supported";
  const std::string menus = "menus nested more than 100 deep are not supported";
  // Positions follow from the width of the repeated piece. The 101st "(" is in column 7 + 100 =
  // 107, and the 101st "NOT " in 7 + 4 * 100 = 407. In the dialog header the first "(" is in
  // column 20, so the 101st is in 120. Parentheses, minus, tilde and NOT are each held to the same
  // limit.
  const struct {
    std::string text;
    std::string messageStart;  // empty: the file loads
  } cases[] = {
      {style(repeat("(", 100) + "WS_CHILD" + repeat(")", 100)), ""},
      {style(repeat("(", 101) + "WS_CHILD" + repeat(")", 101)),
       "T.RC:2:107: error: " + expressions},
      {style(repeat("(", 200000)), "T.RC:2:107: error: " + expressions},
      {style(repeat("-", 200000) + "1"), "T.RC:2:107: error: " + expressions},
      {style(repeat("~", 101) + "1"), "T.RC:2:107: error: " + expressions},
      {style(repeat("NOT ", 200000) + "1"), "T.RC:2:407: error: " + expressions},
      {"D DIALOG 0, 0, 10, " + repeat("(", 200000), "T.RC:1:120: error: " + expressions},
      {popups(100), ""},
      {popups(101), "T.RC:203:1: error: " + menus},
      {popups(200000), "T.RC:203:1: error: " + menus},
  };
  for (const auto& c : cases) {
    // Just the beginning, since some of these texts run to hundreds of thousands of characters.
    SCOPED_TRACE(c.text.substr(0, 60));
    const std::string error = ErrorOf(c.text);
    if (c.messageStart.empty()) {
      EXPECT_EQ(error, "(no error)");
    } else {
      // Only the start is compared, because the message goes on to show the source line, which can
      // be enormous here. An error shorter than the expected start still fails, as `substr` then
      // returns all of it.
      EXPECT_EQ(error.substr(0, c.messageStart.size()), c.messageStart);
    }
  }
}

// Covers what ParseResources on a string cannot: reading from disk, and the path as the name used
// in messages.
TEST(ResourceParser, LoadingReadsTheFileAndNamesItInMessages) {
  const testing::TempDir dir;
  dir.Write("GUT.RC", "D DIALOG 0, 0, 9, 9\nBEGIN\nEND\n");
  dir.Write("SCHLECHT.RC", "D DIALOG 0, 0, 9\n");
  const std::string good = dir / "GUT.RC";
  const std::string bad = dir / "SCHLECHT.RC";

  ResourceFile file = LoadResources(good);
  // The path is kept exactly as it was passed, with its directory, and is not cut down to the file
  // name.
  EXPECT_EQ(file.fileName, good);
  ASSERT_EQ(file.dialogs.size(), 1u);

  try {
    LoadResources(bad);
    // Reached only if no exception came. Without it, a load that wrongly succeeded would skip the
    // catch block and the test would pass.
    ADD_FAILURE() << "no error";
  } catch (const ParseError& error) {
    // "D DIALOG 0, 0, 9" has 16 characters, so the end of the text is in column 17. The caret line
    // has four spaces of indent plus 16, hence the 20 below.
    EXPECT_EQ(std::string(error.what()),
              bad + ":1:17: error: expected ',' after the width\n    D DIALOG 0, 0, 9\n" +
                  std::string(20, ' ') + "^");
  }
  // This file is not written above, so opening it must fail.
  const std::string missing = dir / "FEHLT.RC";
  try {
    LoadResources(missing);
    ADD_FAILURE() << "no error";
  } catch (const ParseError& error) {
    // There is no text to point into, so the message has no line, column or source excerpt. The
    // failure still arrives as a ParseError, so a caller can handle unreadable and malformed files
    // in one place.
    EXPECT_EQ(std::string(error.what()), missing + ": error: cannot read the file");
  }
}

}  // namespace
}  // namespace rf::gui::rc
