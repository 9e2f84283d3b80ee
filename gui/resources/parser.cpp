// The parser of our RC dialect: DIALOG and DIALOGEX resources with their controls, and MENU
// resources. Defaults come from the keyword table; every fault is a ParseError at its spot.
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "gui/resources/ascii.h"
#include "gui/resources/control_keywords.h"
#include "gui/resources/lexer.h"
#include "gui/resources/resource.h"
#include "gui/resources/source_text.h"
#include "gui/resources/style_names.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace rf::gui::rc {

namespace {

// A style expression read left to right over a default. A NOT term names bits to take from
// the default; `|`, `+` and `-` first take the right side's NOT bits from what the left side
// set, then combine the two, so a later term overrides an earlier one, as the resource
// compiler does. RF_CHECKED is a flag of its own beside the bits, set and taken back the same
// way, so that no number, however its bits fall, can stand for it.
struct StyleChange {
  std::uint32_t value = 0;
  std::uint32_t notMask = 0;
  bool checked = false;
  bool notChecked = false;
  std::optional<std::size_t> checkedAt;  // where RF_CHECKED was named

  std::uint32_t Apply(std::uint32_t base) const { return (base & ~notMask) | value; }
};

std::string Hex(std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) {
    text += kDigits[(value >> shift) & 0xF];
  }
  return text;
}

constexpr std::uint32_t kDialogDefaultStyle = kWsPopup | kWsBorder | kWsSysMenu;
// A template whose first word has these high bits is read as an extended one; the word is no
// window style then, and the resource compiler refuses it.
constexpr std::uint32_t kExtendedTemplateMark = 0xFFFF0000;

bool TakesCheck(const ControlTemplate& control) {
  if (control.className != "BUTTON") {
    return false;
  }
  switch (control.style & kBsTypeMask) {
    case kBsCheckBox:
    case kBsAutoCheckBox:
    case kBsRadioButton:
    case kBsAutoRadioButton:
    case kBs3State:
    case kBsAuto3State:
      return true;
    default:
      return false;
  }
}

class Parser {
 public:
  Parser(const SourceText& source, std::vector<Token> tokens)
      : source_(source), tokens_(std::move(tokens)) {
    file_.fileName = source.fileName();
  }

  ResourceFile Run() {
    while (Peek().kind != TokenKind::kEnd) {
      const Token& token = Peek();
      if (token.kind == TokenKind::kDirective) {
        Directive(Take());
      } else if (ToolStatement()) {
        continue;
      } else if (IsWord(token, "STRINGTABLE")) {
        SkipResource(Take());
      } else if (token.kind == TokenKind::kName || token.kind == TokenKind::kNumber) {
        Resource();
      } else {
        Fail(token, "expected a resource name, found " + Describe(token));
      }
    }
    for (const auto& [dialog, offset] : menuReferences_) {
      const DialogTemplate& named = file_.dialogs[dialog];
      // Another file may hold the menu, as for the resource compiler; the service finds a
      // window's menu in the window's own file only, and refuses the window when it is not there.
      if (file_.Menu(named.menu) == nullptr) {
        file_.warnings.push_back(source_.Warning(
            offset, "dialog '" + named.name + "' names the menu '" + named.menu +
                        "', which this file does not define: the window cannot be created"));
      }
    }
    return std::move(file_);
  }

 private:
  // --- tokens ---

  const Token& Peek() const { return tokens_[next_]; }
  const Token& Take() {
    const Token& token = tokens_[next_];
    if (token.kind != TokenKind::kEnd) {
      ++next_;
    }
    return token;
  }
  static bool IsWord(const Token& token, std::string_view word) {
    return token.kind == TokenKind::kName && EqualsIgnoringCase(token.text, word);
  }
  bool TakeIf(TokenKind kind) {
    if (Peek().kind == kind) {
      Take();
      return true;
    }
    return false;
  }

  [[noreturn]] void Fail(const Token& token, const std::string& message) const {
    throw ParseError(source_.Error(token.offset, message));
  }

  // Parentheses, unary operators and popups are read by recursion: a bound on their depth
  // keeps a file of a million "(" from overflowing the stack.
  static constexpr int kMaxNesting = 100;
  class Nesting {
   public:
    Nesting(const Parser& parser, int& depth, const Token& at, std::string_view what)
        : depth_(depth) {
      if (++depth_ > kMaxNesting) {
        parser.Fail(at, std::string(what) + " nested more than " + std::to_string(kMaxNesting) +
                            " deep are not supported");
      }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };
  void Warn(const Token& token, const std::string& message) {
    file_.warnings.push_back(source_.Warning(token.offset, message));
  }

  void ExpectComma(std::string_view after) {
    if (!TakeIf(TokenKind::kComma)) {
      Fail(Peek(), "expected ',' after the " + std::string(after));
    }
  }

  // Numbers are expressions as in styles, without names; the value is read as a signed 32-bit
  // word, so -1 and 0xFFFFFFFF are the same number, as the resource compiler has it.
  std::int64_t Number(std::string_view what, std::int64_t min, std::int64_t max) {
    const Token& start = Peek();
    std::int64_t value = static_cast<std::int32_t>(Expression(what).Apply(0));
    if (value < min || value > max) {
      Fail(start, "the " + std::string(what) + " must lie between " + std::to_string(min) +
                      " and " + std::to_string(max));
    }
    return value;
  }

  std::string String(std::string_view what) {
    const Token& token = Peek();
    if (token.kind != TokenKind::kString) {
      Fail(token, "expected a string for the " + std::string(what) + ", found " + Describe(token));
    }
    return Take().text;
  }

  void Begin() {
    const Token& token = Peek();
    if (IsWord(token, "BEGIN") || token.kind == TokenKind::kLeftBrace) {
      Take();
      return;
    }
    Fail(token, "expected BEGIN or '{', found " + Describe(token));
  }
  bool AtEnd() const { return IsWord(Peek(), "END") || Peek().kind == TokenKind::kRightBrace; }

  // --- top level ---

  void Directive(const Token& token) {
    std::istringstream words(token.text);
    std::string word;
    words >> word;
    if (word != "pragma") {
      Fail(token, "'#" + word + "' is not supported: write identifiers as numbers");
    }
    std::string rest;
    std::getline(words >> std::ws, rest);
    constexpr std::string_view kCodePage = "code_page(";
    if (rest.starts_with(kCodePage) && rest.ends_with(")")) {
      std::string page = rest.substr(kCodePage.size(), rest.size() - kCodePage.size() - 1);
      if (page != "65001") {
        Warn(token, "code page " + page + " is ignored: the file is read as UTF-8");
      }
      return;
    }
    Warn(token, "'#pragma " + rest + "' is ignored");
  }

  void Language() {
    Warn(Take(), "LANGUAGE is ignored");
    Number("language", 0, 0xFFFF);
    ExpectComma("language");
    Number("sub-language", 0, 0xFFFF);
  }

  // The statements a resource's header may hold for the tools that sort resources; nothing
  // here reads them. False when the next token is none of them.
  bool ToolStatement() {
    const Token& token = Peek();
    if (IsWord(token, "LANGUAGE")) {
      Language();
      return true;
    }
    if (IsWord(token, "CHARACTERISTICS") || IsWord(token, "VERSION")) {
      const std::string word = UpperAscii(token.text);
      Warn(Take(), word + " is ignored");
      Number(word == "VERSION" ? "version" : "characteristics",
             std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      return true;
    }
    return false;
  }

  void MemoryOptions() {
    constexpr std::array<std::string_view, 7> kOptions = {
        "DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL"};
    for (;;) {
      const Token& token = Peek();
      bool option = false;
      for (std::string_view name : kOptions) {
        option = option || IsWord(token, name);
      }
      if (!option) {
        return;
      }
      Warn(token, "memory option " + UpperAscii(token.text) + " is ignored");
      Take();
    }
  }

  void Resource() {
    const Token& name = Take();
    const Token& type = Peek();
    if (IsWord(type, "DIALOG") || IsWord(type, "DIALOGEX")) {
      Take();
      Dialog(name, ResourceName(name), IsWord(type, "DIALOGEX"));
    } else if (IsWord(type, "MENU")) {
      Take();
      Menu(name, ResourceName(name));
    } else if (type.kind == TokenKind::kName || type.kind == TokenKind::kNumber) {
      SkipResource(Take());
    } else {
      Fail(type,
           "expected DIALOG, DIALOGEX or MENU after the resource name, found " + Describe(type));
    }
  }

  // A numeric resource is named "#101", the name Windows looks it up by.
  std::string ResourceName(const Token& name) const {
    if (name.kind != TokenKind::kNumber) {
      return name.text;
    }
    if (name.number > 0xFFFF) {
      Fail(name, "a numeric resource name must lie between 0 and 65535");
    }
    return "#" + std::to_string(name.number);
  }

  // A resource we have no use for is either a file reference (`1 ICON "x.ico"`) or a block,
  // which may nest (VERSIONINFO); its header statements are passed over with it.
  void SkipResource(const Token& type) {
    std::string kind = type.kind == TokenKind::kNumber ? type.text : UpperAscii(type.text);
    Warn(type, "resource type " + kind + " is skipped: nothing here uses it");
    for (;;) {
      const Token& token = Peek();
      if (token.kind == TokenKind::kEnd) {
        Fail(token, "the file ends before the body of the " + kind + " resource");
      }
      if (token.kind == TokenKind::kString) {
        // Strings side by side are one file name ("dir" "/x.ico").
        while (Peek().kind == TokenKind::kString) {
          Take();
        }
        return;
      }
      if (IsWord(token, "BEGIN") || token.kind == TokenKind::kLeftBrace) {
        break;
      }
      Take();
    }
    for (int depth = 0;;) {
      const Token& token = Take();
      if (token.kind == TokenKind::kEnd) {
        Fail(token, "the file ends before the END of the " + kind + " resource");
      }
      if (IsWord(token, "BEGIN") || token.kind == TokenKind::kLeftBrace) {
        ++depth;
      } else if (IsWord(token, "END") || token.kind == TokenKind::kRightBrace) {
        if (--depth == 0) {
          return;
        }
      }
    }
  }

  // --- dialogs ---

  void Dialog(const Token& nameToken, const std::string& name, bool extended) {
    if (const DialogTemplate* earlier = file_.Dialog(name)) {
      Fail(nameToken,
           "dialog '" + name + "' is already defined on line " + std::to_string(earlier->line));
    }
    DialogTemplate dialog;
    dialog.name = name;
    dialog.extended = extended;
    dialog.line = source_.Line(nameToken.offset);
    MemoryOptions();
    Position(dialog.x, dialog.y, dialog.w, dialog.h);
    HelpIdentifier(dialog);

    std::optional<std::uint32_t> style;
    std::size_t styleAt = 0;
    bool caption = false, font = false;
    std::optional<std::size_t> menuAt;
    for (;;) {
      const Token& statement = Peek();
      if (IsWord(statement, "BEGIN") || statement.kind == TokenKind::kLeftBrace) {
        break;
      }
      if (statement.kind != TokenKind::kName) {
        Fail(statement, "expected a dialog statement or BEGIN, found " + Describe(statement));
      }
      if (ToolStatement()) {
        continue;
      }
      Take();
      if (IsWord(statement, "STYLE")) {
        styleAt = Peek().offset;
        StyleChange change = Style();
        RefuseChecked(change);
        style = change.Apply(0);
      } else if (IsWord(statement, "EXSTYLE")) {
        StyleChange change = Style();
        RefuseChecked(change);
        dialog.exStyle = change.Apply(0);
      } else if (IsWord(statement, "CAPTION")) {
        dialog.caption = String("caption");
        caption = true;
      } else if (IsWord(statement, "FONT")) {
        Font(dialog);
        font = true;
      } else if (IsWord(statement, "MENU")) {
        const Token& menu = Peek();
        if (menu.kind != TokenKind::kName && menu.kind != TokenKind::kString &&
            menu.kind != TokenKind::kNumber) {
          Fail(menu, "expected the name of a menu, found " + Describe(menu));
        }
        dialog.menu = ResourceName(Take());
        menuAt = menu.offset;
      } else if (IsWord(statement, "CLASS")) {
        Warn(statement, "CLASS is ignored: the service has no window classes");
        WindowClass();
      } else {
        Fail(statement, "unknown dialog statement '" + statement.text + "'");
      }
    }
    // Without STYLE a dialog gets the compiler's default; CAPTION and FONT add the bits that
    // say the template has them, and DS_SETFONT without a FONT is dropped, since it would tell
    // Windows to read a font the template does not hold.
    dialog.style = (style.value_or(kDialogDefaultStyle) & ~kDsSetFont) |
                   (caption ? kWsCaption : 0) | (font ? kDsSetFont : 0);
    if ((dialog.style & kExtendedTemplateMark) == kExtendedTemplateMark) {
      throw ParseError(source_.Error(styleAt, "a dialog style with all of its high 16 bits set (" +
                                                  Hex(dialog.style) + ") is not a window style"));
    }

    Begin();
    while (!AtEnd()) {
      const Token& statement = Peek();
      if (statement.kind == TokenKind::kEnd) {
        Fail(statement, "the file ends before the END of dialog '" + dialog.name + "'");
      }
      if (statement.kind != TokenKind::kName) {
        Fail(statement, "expected a control statement or END, found " + Describe(statement));
      }
      const ControlKeyword* keyword = FindControlKeyword(statement.text);
      if (keyword == nullptr) {
        Fail(statement, "unknown control statement '" + statement.text + "'");
      }
      Take();
      dialog.controls.push_back(Control(dialog, statement, *keyword));
    }
    Take();
    if (menuAt) {
      menuReferences_.emplace_back(file_.dialogs.size(), *menuAt);
    }
    file_.dialogs.push_back(std::move(dialog));
  }

  void Position(int& x, int& y, int& w, int& h) {
    x = static_cast<int>(Number("x position", -32768, 32767));
    ExpectComma("x position");
    y = static_cast<int>(Number("y position", -32768, 32767));
    ExpectComma("y position");
    w = static_cast<int>(Number("width", 0, 32767));
    ExpectComma("width");
    h = static_cast<int>(Number("height", 0, 32767));
  }

  // Help identifiers serve the Windows help engine only; they are read and dropped.
  void HelpIdentifier(const DialogTemplate& dialog) {
    if (Peek().kind != TokenKind::kComma) {
      return;
    }
    if (!dialog.extended) {
      Fail(Peek(), "a help identifier needs DIALOGEX");
    }
    Take();
    Number("help identifier", std::numeric_limits<std::int32_t>::min(),
           std::numeric_limits<std::int32_t>::max());
  }

  void Font(DialogTemplate& dialog) {
    dialog.fontSize = static_cast<int>(Number("font size", 1, 127));
    ExpectComma("font size");
    dialog.fontFace = String("font face");
    if (Peek().kind != TokenKind::kComma) {
      return;
    }
    if (!dialog.extended) {
      Fail(Peek(), "font weight, italic and character set need DIALOGEX");
    }
    Warn(Peek(), "font weight, italic and character set are ignored");
    constexpr std::array<std::string_view, 3> kParts = {"font weight", "italic flag",
                                                        "character set"};
    for (std::string_view part : kParts) {
      if (!TakeIf(TokenKind::kComma)) {
        break;
      }
      Number(part, 0, 0xFFFF);
    }
  }

  ControlTemplate Control(const DialogTemplate& dialog, const Token& statement,
                          const ControlKeyword& keyword) {
    ControlTemplate control;
    control.keyword = UpperAscii(statement.text);
    control.className = std::string(keyword.className);
    control.line = source_.Line(statement.offset);
    if (keyword.form != ControlForm::kNoText) {
      ControlText(control);
      ExpectComma("control text");
    }
    const Token& idToken = Peek();
    control.id = static_cast<int>(Number("control identifier", -1, 0xFFFF));
    if (const ControlTemplate* earlier = dialog.Control(control.id)) {
      Fail(idToken, "control identifier " + std::to_string(control.id) +
                        " is already used on line " + std::to_string(earlier->line));
    }
    ExpectComma("control identifier");

    StyleChange change;
    if (keyword.form == ControlForm::kControl) {
      control.className = ControlClass();
      ExpectComma("control class");
      change = Style();
      ExpectComma("control style");
      Position(control.x, control.y, control.w, control.h);
    } else if (keyword.form == ControlForm::kIcon) {
      // An icon takes the size of its picture, so its width and height may be left out.
      control.x = static_cast<int>(Number("x position", -32768, 32767));
      ExpectComma("x position");
      control.y = static_cast<int>(Number("y position", -32768, 32767));
      if (TakeIf(TokenKind::kComma)) {
        control.w = static_cast<int>(Number("width", 0, 32767));
        ExpectComma("width");
        control.h = static_cast<int>(Number("height", 0, 32767));
        if (TakeIf(TokenKind::kComma)) {
          change = Style();
        }
      }
    } else {
      Position(control.x, control.y, control.w, control.h);
      if (TakeIf(TokenKind::kComma)) {
        change = Style();
      }
    }
    if (TakeIf(TokenKind::kComma)) {
      StyleChange ex = Style();
      RefuseChecked(ex);
      control.exStyle = ex.Apply(0);
      HelpIdentifier(dialog);
    }
    control.style = change.Apply(keyword.defaultStyle);
    if (TakesCheck(control)) {
      control.checked = change.checked;
    } else {
      RefuseChecked(change);
    }
    return control;
  }

  // A control's text is a string, or a number that names a resource (an icon's picture).
  void ControlText(ControlTemplate& control) {
    if (Peek().kind == TokenKind::kNumber) {
      Number("resource number in place of the text", 0, 0xFFFF);
      return;
    }
    control.text = String("control text");
  }

  // A class is a name of its own in quotes, a predefined one written plainly (BUTTON), or the
  // number a template stores for a predefined class (0x80 for BUTTON).
  std::string ControlClass() {
    const Token& name = Peek();
    if (name.kind == TokenKind::kString || name.kind == TokenKind::kName) {
      if (name.text.empty()) {
        Fail(name, "the control class must not be empty");
      }
      return UpperAscii(Take().text);
    }
    if (name.kind == TokenKind::kNumber) {
      std::optional<std::string> numbered = NumberedControlClass(name.number);
      if (!numbered) {
        Fail(name, "a numeric control class must lie between 0 and 65535");
      }
      Take();
      return *numbered;
    }
    Fail(name, "expected the control class, found " + Describe(name));
  }

  // A dialog's window class, read and dropped: a string or a name, or a number, as the resource
  // compiler takes it.
  void WindowClass() {
    const Token& name = Peek();
    if (IsWord(name, "BEGIN")) {
      Fail(name, "expected the window class, found " + Describe(name));
    }
    if (name.kind == TokenKind::kString || name.kind == TokenKind::kName) {
      Take();
      return;
    }
    Number("window class", 0, 0xFFFF);
  }

  void RefuseChecked(const StyleChange& change) const {
    if (change.checkedAt) {
      throw ParseError(source_.Error(*change.checkedAt,
                                     "RF_CHECKED applies only to check boxes and radio buttons"));
    }
  }

  StyleChange Style() { return Expression({}); }

  // The resource compiler's binary operators share one precedence and group left to right;
  // the unary ones bind tighter. `number` names what a plain number is read for; empty means
  // a style, where names of the headers are allowed too.
  StyleChange Expression(std::string_view number) {
    StyleChange change = Term(number);
    for (;;) {
      TokenKind op = Peek().kind;
      if (op != TokenKind::kPipe && op != TokenKind::kPlus && op != TokenKind::kMinus &&
          op != TokenKind::kAmpersand) {
        return change;
      }
      Take();
      StyleChange right = Term(number);
      const std::uint32_t left = change.value & ~right.notMask;
      change.value = op == TokenKind::kPipe    ? left | right.value
                     : op == TokenKind::kPlus  ? left + right.value
                     : op == TokenKind::kMinus ? left - right.value
                                               : change.value & right.value;
      change.notMask |= right.notMask;
      change.checked = (change.checked && !right.notChecked) || right.checked;
      change.notChecked = change.notChecked || right.notChecked;
      change.checkedAt = change.checkedAt ? change.checkedAt : right.checkedAt;
    }
  }

  StyleChange Term(std::string_view number) {
    const Token& token = Peek();
    StyleChange term;
    if (IsWord(token, "NOT")) {
      const Nesting nesting(*this, expressionDepth_, token, "expressions");
      Take();
      StyleChange negated = Term(number);
      term.notMask = negated.value;
      term.notChecked = negated.checked;
      term.checkedAt = negated.checkedAt;
    } else if (token.kind == TokenKind::kMinus || token.kind == TokenKind::kTilde) {
      const Nesting nesting(*this, expressionDepth_, token, "expressions");
      Take();
      term = Term(number);
      term.value = token.kind == TokenKind::kMinus ? 0u - term.value : ~term.value;
    } else if (token.kind == TokenKind::kLeftParen) {
      const Nesting nesting(*this, expressionDepth_, token, "expressions");
      Take();
      term = Expression(number);
      if (!TakeIf(TokenKind::kRightParen)) {
        Fail(Peek(), "expected ')' to close the '(' on line " +
                         std::to_string(source_.Line(token.offset)) + ", found " +
                         Describe(Peek()));
      }
    } else if (token.kind == TokenKind::kNumber) {
      term.value = static_cast<std::uint32_t>(Take().number);
    } else if (token.kind == TokenKind::kName && number.empty() && token.text == "RF_CHECKED") {
      term.checked = true;
      term.checkedAt = Take().offset;
    } else if (token.kind == TokenKind::kName && number.empty()) {
      std::optional<std::uint32_t> value = StyleValue(token.text);
      if (!value) {
        Fail(token, "unknown style name '" + token.text + "'");
      }
      term.value = *value;
      Take();
    } else if (number.empty()) {
      Fail(token, "expected a style, found " + Describe(token));
    } else {
      Fail(token,
           "expected a number for the " + std::string(number) + ", found " + Describe(token));
    }
    return term;
  }

  // --- menus ---

  void Menu(const Token& nameToken, const std::string& name) {
    if (file_.Menu(name) != nullptr) {
      Fail(nameToken, "menu '" + name + "' is already defined");
    }
    MenuTemplate menu;
    menu.name = name;
    MemoryOptions();
    while (ToolStatement()) {
    }
    menu.items = MenuItems(name);
    file_.menus.push_back(std::move(menu));
  }

  std::vector<MenuItemTemplate> MenuItems(const std::string& menu) {
    std::vector<MenuItemTemplate> items;
    Begin();
    while (!AtEnd()) {
      const Token& statement = Peek();
      MenuItemTemplate item;
      if (statement.kind == TokenKind::kEnd) {
        Fail(statement, "the file ends before the END of menu '" + menu + "'");
      } else if (IsWord(statement, "POPUP")) {
        const Nesting nesting(*this, menuDepth_, statement, "menus");
        Take();
        item.text = String("menu text");
        RefuseMenuOptions();
        item.items = MenuItems(menu);
      } else if (IsWord(statement, "MENUITEM")) {
        Take();
        if (IsWord(Peek(), "SEPARATOR")) {
          Take();
          item.separator = true;
        } else {
          item.text = String("menu text");
          ExpectComma("menu text");
          item.id = static_cast<int>(Number("menu identifier", 0, 0xFFFF));
          RefuseMenuOptions();
        }
      } else {
        Fail(statement, "expected POPUP, MENUITEM or END, found " + Describe(statement));
      }
      items.push_back(std::move(item));
    }
    Take();
    return items;
  }

  void RefuseMenuOptions() {
    if (Peek().kind == TokenKind::kComma) {
      Fail(Peek(), "menu options such as GRAYED or CHECKED are not supported");
    }
  }

  const SourceText& source_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  int expressionDepth_ = 0;  // parentheses and unary operators being read
  int menuDepth_ = 0;        // popups being read
  ResourceFile file_;
  std::vector<std::pair<std::size_t, std::size_t>> menuReferences_;  // dialog, MENU offset
};

}  // namespace

ResourceFile ParseResources(std::string_view text, std::string_view file_name) {
  SourceText source(text, file_name);
  return Parser(source, Tokenize(source)).Run();
}

ResourceFile LoadResources(const std::string& path) {
  std::string text;
  try {
    text = platform::ReadFile(path);
  } catch (const platform::Failure&) {
    throw ParseError(path + ": error: cannot read the file");
  }
  return ParseResources(text, path);
}

}  // namespace rf::gui::rc
