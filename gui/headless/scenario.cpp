// Reading scenario text: words, numbers and quoted texts, "#" to the end of a line a comment.
#include "gui/headless/scenario.h"

#include <charconv>
#include <optional>

#include "common/cp437.h"
#include "common/text.h"
#include "gui/service.h"

namespace rf::gui::headless {
namespace {

// Turns scenario text into steps, one line at a time. ParseScenario cuts out a line, Tokenize
// splits it into bare words and quoted texts, and ReadSteps takes the first word as the verb and
// pulls that verb's arguments through a Reader, which keeps its place in the token list. These
// helpers report a malformed line as a LineError, which knows no position; ParseScenario catches
// it and throws a ServiceError with the name and line number added. Quoted goes the other way,
// from a CP437 text to the spelling a scenario uses.
struct Token {
  std::string text;
  // Kept beside the text because the quotes themselves are dropped: "5" in quotes is not a number,
  // and an empty quoted text is still a token.
  bool quoted = false;
};

// Not derived from std::exception, so a handler for that type would miss it; the helpers that
// throw it must run inside ParseScenario's try block.
class LineError {
 public:
  explicit LineError(std::string what) : what_(std::move(what)) {}
  const std::string& what() const { return what_; }

 private:
  std::string what_;
};

// Splits a line; `source` receives the line without its comment and outer blanks.
std::vector<Token> Tokenize(std::string_view line, std::string& source) {
  // Blanks around quotes are optional, since a bare word ends at a quote and a closing quote ends
  // its token: text 5"OK" gives the three tokens text, 5 and OK.
  std::vector<Token> tokens;
  std::size_t i = 0, end_of_code = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Lines are cut at \n only, so a file with CRLF ends leaves a \r on each line; it counts as a
    // blank here.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only between tokens: within quotes a # is an ordinary character, while a bare word
    // stops in front of one, so close#now is the word close and a comment.
    if (c == '#')
      break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          // A backslash as the last character leaves `closed` false, so the line is reported as an
          // unclosed text.
          if (i >= line.size())
            break;
          const char e = line[i++];
          switch (e) {
            case '"':
              d = '"';
              break;
            case '\\':
              d = '\\';
              break;
            case 'r':
              d = '\r';
              break;
            case 'n':
              d = '\n';
              break;
            case 't':
              d = '\t';
              break;
            default:
              throw LineError(std::string("unknown escape \\") + e + " in a quoted text");
          }
        }
        token.text += d;
      }
      if (!closed)
        throw LineError("a quoted text is not closed");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#' && line[i] != '"') {
        token.text += line[i++];
      }
    }
    // Moves only after a whole token, so trailing blanks and the comment stay out of `source`.
    // With two blanks, click 5 and then a comment, `first` is 2 and this is 9, which gives the
    // seven characters of click 5.
    end_of_code = i;
    tokens.push_back(std::move(token));
  }
  const auto first = line.find_first_not_of(" \t");
  source =
      first == std::string_view::npos ? "" : std::string(line.substr(first, end_of_code - first));
  return tokens;
}

// Hands out a line's tokens in order. Each `what` completes a message that begins with "expected",
// so it carries its own article. The token list is held by reference and must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  std::string Word(const char* what) {
    const Token& t = Next(what);
    if (t.quoted)
      throw LineError(std::string("expected ") + what + ", found a quoted text");
    return t.text;
  }
  // The number must fill the whole token: 12a stops from_chars before the end and is refused, as
  // are a leading plus sign and a value too large for int. A minus sign is accepted, which lets a
  // select step pass -1 to clear the selection.
  int Number(const char* what) {
    const Token& t = Next(what);
    int value = 0;
    const char* end = t.text.data() + t.text.size();
    auto [ptr, ec] = std::from_chars(t.text.data(), end, value);
    if (t.quoted || ec != std::errc() || ptr != end) {
      throw LineError(std::string("expected ") + what + ", found " +
                      (t.quoted ? "\"" + t.text + "\"" : t.text));
    }
    return value;
  }
  // Converts to CP437, the encoding of Step::text, whereas Word returns the token's bytes as they
  // were written.
  std::string Text(const char* what) {
    const Token& t = Next(what);
    if (!t.quoted) {
      throw LineError(std::string("expected ") + what + " in double quotes, found " + t.text);
    }
    return Utf8ToCp437(t.text);
  }
  // To be called once a step has read its last argument; otherwise surplus words on the line would
  // go unnoticed.
  void End() {
    if (at_ < tokens_.size()) {
      throw LineError("unexpected " +
                      (tokens_[at_].quoted ? "\"" + tokens_[at_].text + "\"" : tokens_[at_].text) +
                      " at the end of the step");
    }
  }

 private:
  const Token& Next(const char* what) {
    if (at_ >= tokens_.size())
      throw LineError(std::string("expected ") + what);
    return tokens_[at_++];
  }
  const std::vector<Token>& tokens_;
  std::size_t at_ = 0;
};

Step ReadExpect(Reader& r) {
  Step s;
  const std::string what = r.Word("what to expect");
  if (what == "dialog") {
    s.kind = Step::Kind::kExpectDialog;
    s.text = r.Text("a resource name");
  } else if (what == "title") {
    s.kind = Step::Kind::kExpectTitle;
    s.text = r.Text("a title");
  } else if (what == "text") {
    s.kind = Step::Kind::kExpectText;
    s.id = r.Number("a control identifier");
    s.text = r.Text("a text");
  } else if (what == "check") {
    s.kind = Step::Kind::kExpectCheck;
    s.id = r.Number("a control identifier");
    s.number = r.Number("a check state");
  } else if (what == "focus") {
    s.kind = Step::Kind::kExpectFocus;
    s.id = r.Number("a control identifier");
  } else if (what == "count") {
    s.kind = Step::Kind::kExpectCount;
    s.id = r.Number("a list identifier");
    s.number = r.Number("a number of lines");
  } else if (what == "line") {
    s.kind = Step::Kind::kExpectLine;
    s.id = r.Number("a list identifier");
    s.number = r.Number("a line index");
    s.text = r.Text("a text");
  } else if (what == "selected") {
    s.kind = Step::Kind::kExpectSelected;
    s.id = r.Number("a list identifier");
    s.number = r.Number("a line index");
  } else {
    throw LineError("unknown expectation " + what +
                    " (dialog, title, text, check, focus, count, line, selected)");
  }
  return s;
}

// Tab is listed with the caret keys although it selects nothing: with Shift it walks the tab stops
// backwards.
bool ExtendsSelection(std::int16_t key) {
  return key == kVkTab || key == kVkLeft || key == kVkRight || key == kVkHome || key == kVkEnd;
}

Step ReadKey(Reader& r) {
  Step s;
  s.kind = Step::Kind::kKey;
  const std::string name = r.Word("a key");
  const std::string upper = UpperCase(name);
  // Five bytes leave exactly one after the prefix. Alt+o therefore becomes an access key, while
  // Alt+F4 falls through to KeyByName, which does not know it, and ends in the error below.
  if (upper.size() == 5 && upper.starts_with("ALT+") && upper[4] != ' ') {
    s.kind = Step::Kind::kAccessKey;
    s.text = name.substr(4);
    return s;
  }
  // Shift changes only what Tab and the caret keys do, so no other key is written with it.
  s.shift = upper.starts_with("SHIFT+");
  s.key = KeyByName(s.shift ? std::string_view(name).substr(6) : name);
  // Shift+F1 names a known key but is still refused, because Shift would have no effect on it.
  if (s.key == 0 || (s.shift && !ExtendsSelection(s.key))) {
    throw LineError("unknown key " + name +
                    " (F1 ... F12, Esc, Enter, Tab, Up, Down, Left, Right, Home, End, Backspace, "
                    "Delete; Shift+ with Tab, Left, Right, Home, End; Alt+ with a letter)");
  }
  return s;
}

// A keyboard's characters: a tab is the Tab key and a line break the Enter key, so that one
// step types a mask from field to field as a fast typist does.
std::vector<Step> WriteSteps(const std::string& text) {
  // For example, ab, a tab, c and a CRLF become four steps: the characters ab, Tab, the character
  // c, Enter.
  std::vector<Step> steps;
  for (char c : text) {
    // Dropped so that a CRLF presses Enter once, through its \n.
    if (c == '\r')
      continue;
    if (c == '\t' || c == '\n') {
      Step key;
      key.kind = Step::Kind::kKey;
      key.key = c == '\t' ? kVkTab : kVkReturn;
      steps.push_back(key);
      continue;
    }
    // A run starts at the beginning of the text or after a key step; further characters join the
    // run at the back.
    if (steps.empty() || steps.back().kind != Step::Kind::kChars) {
      Step chars;
      chars.kind = Step::Kind::kChars;
      steps.push_back(chars);
    }
    steps.back().text += c;
  }
  return steps;
}

// Returns a list because a write line can expand into several steps; the other verbs give exactly
// one.
std::vector<Step> ReadSteps(Reader& r) {
  Step s;
  const std::string verb = r.Word("a step");
  if (verb == "menu") {
    s.kind = Step::Kind::kMenu;
    s.id = r.Number("a menu command");
  } else if (verb == "key") {
    s = ReadKey(r);
  } else if (verb == "write") {
    const std::string text = r.Text("the characters to type");
    // This branch returns early and never reaches the End call at the bottom, so it makes its own.
    r.End();
    if (text.empty())
      throw LineError("write needs at least one character");
    return WriteSteps(text);
  } else if (verb == "click") {
    s.kind = Step::Kind::kClick;
    s.id = r.Number("a control identifier");
  } else if (verb == "type") {
    s.kind = Step::Kind::kType;
    s.id = r.Number("a control identifier");
    s.text = r.Text("a text");
  } else if (verb == "select" || verb == "dblclick") {
    s.kind = verb == "select" ? Step::Kind::kSelect : Step::Kind::kDoubleClick;
    s.id = r.Number("a list identifier");
    s.number = r.Number("a line index");
  } else if (verb == "close") {
    s.kind = Step::Kind::kClose;
  } else if (verb == "file") {
    s.kind = Step::Kind::kFile;
    s.text = r.Text("a file name");
  } else if (verb == "expect") {
    s = ReadExpect(r);
  } else if (verb == "dump") {
    s.kind = Step::Kind::kDump;
  } else {
    throw LineError("unknown step " + verb +
                    " (menu, key, click, type, write, select, dblclick, close, file, expect, "
                    "dump)");
  }
  r.End();
  return {s};
}

}  // namespace

std::int16_t KeyByName(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (upper == "ESC" || upper == "ESCAPE")
    return kVkEscape;
  if (upper == "ENTER" || upper == "RETURN")
    return kVkReturn;
  if (upper == "TAB")
    return kVkTab;
  if (upper == "UP")
    return kVkUp;
  if (upper == "DOWN")
    return kVkDown;
  if (upper == "LEFT")
    return kVkLeft;
  if (upper == "RIGHT")
    return kVkRight;
  if (upper == "HOME")
    return kVkHome;
  if (upper == "END")
    return kVkEnd;
  if (upper == "BACKSPACE")
    return kVkBack;
  if (upper == "DELETE" || upper == "DEL")
    return kVkDelete;
  // F12 reads 12 and gives kVkF1 + 11, which relies on the function keys having consecutive codes.
  // F13 and F1x fail the test and end as 0, the unknown key.
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    const char* end = upper.data() + upper.size();
    auto [ptr, ec] = std::from_chars(upper.data() + 1, end, n);
    if (ec == std::errc() && ptr == end && n >= 1 && n <= 12) {
      return static_cast<std::int16_t>(kVkF1 + n - 1);
    }
  }
  return 0;
}

// The first bad line ends the parse with an exception, and the steps read before it are lost with
// it.
std::vector<Step> ParseScenario(std::string_view text, std::string_view name) {
  std::vector<Step> steps;
  int number = 0;
  while (!text.empty()) {
    // Raised before the line is looked at, so blank and comment lines count and the number matches
    // the one an editor shows.
    ++number;
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a line break empties `text` and so ends the loop; a final line break
    // does not add an empty line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    try {
      std::string source;
      const std::vector<Token> tokens = Tokenize(line, source);
      if (tokens.empty())
        continue;
      Reader reader(tokens);
      for (Step& step : ReadSteps(reader)) {
        step.line = number;
        // Copied, not moved, since all steps of one write line carry the same source.
        step.source = source;
        steps.push_back(std::move(step));
      }
    } catch (const LineError& e) {
      throw ServiceError(std::string(name) + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return steps;
}

// Escapes the same five characters that Tokenize decodes. It runs over the UTF-8 bytes after the
// conversion; bytes of a multi-byte character are 0x80 or higher and so cannot match one of the
// cases.
std::string Quoted(std::string_view cp437) {
  std::string out = "\"";
  for (char c : Cp437ToUtf8(cp437)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace rf::gui::headless
