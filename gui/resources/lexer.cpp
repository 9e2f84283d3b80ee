// The tokenizer of our RC dialect.
#include "gui/resources/lexer.h"

#include <string_view>

#include "gui/resources/resource.h"

namespace rf::gui::rc {

namespace {

// Turns the bytes of one resource file into a flat list of tokens that ends with a kEnd token.
// Tokenize runs a Lexer once over the source: Run checks the encoding, then alternates between
// skipping blanks and comments and calling Next, which picks a reader by the first byte. The
// readers share pos_ and leave it just past what they consumed. A fault leaves through Fail as a
// ParseError, so the caller gets a complete list or none.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Offset of the first byte that breaks UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte such as 0x80 in lead position matches no case and gets 0.
    std::size_t length = b < 0x80           ? 1
                         : (b >> 5) == 0x6  ? 2
                         : (b >> 4) == 0xE  ? 3
                         : (b >> 3) == 0x1E ? 4
                                            : 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII. The size test also keeps the loop
    // below from reading past the end.
    if (length == 0 || (length == 2 && b < 0xC2) || i + length > text.size()) {
      return i;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return i;
      }
    }
    i += length;
  }
  return std::string_view::npos;
}

class Lexer {
 public:
  explicit Lexer(const SourceText& source) : source_(source), text_(source.text()) {}

  std::vector<Token> Run() {
    if (std::size_t bad = FirstInvalidUtf8(text_); bad != std::string_view::npos) {
      Fail(bad, "the file is not UTF-8 here");
    }
    // The byte order mark is stepped over, not cut off, so offsets still count from the start of
    // the file.
    if (text_.starts_with("\xEF\xBB\xBF")) {
      pos_ = 3;
    }
    std::vector<Token> tokens;
    for (;;) {
      SkipBlanksAndComments();
      if (pos_ >= text_.size()) {
        break;
      }
      // Must be set before Next, which uses it to tell a '*' or '/' after an operand from a stray
      // one.
      previous_ = tokens.empty() ? TokenKind::kEnd : tokens.back().kind;
      tokens.push_back(Next());
      lastEnd_ = pos_;
    }
    Token end;
    end.kind = TokenKind::kEnd;
    // The end token sits right after the last real token, not after trailing blanks or comments,
    // so a message about a file that ends too early points at the last thing written.
    end.offset = lastEnd_;
    tokens.push_back(end);
    return tokens;
  }

 private:
  [[noreturn]] void Fail(std::size_t offset, std::string_view message) const {
    throw ParseError(source_.Error(offset, message));
  }

  // Only spaces and tabs may stand before the '#'; a comment ahead of it on the same line makes
  // this false. After a byte order mark the walk back stops at offset 3, which counts as a line
  // start too.
  bool AtLineStart(std::size_t offset) const {
    while (offset > 0 && (text_[offset - 1] == ' ' || text_[offset - 1] == '\t')) {
      --offset;
    }
    return offset == 0 || text_[offset - 1] == '\n' ||
           (offset == 3 && text_.starts_with("\xEF\xBB\xBF"));
  }

  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      if (IsBlank(text_[pos_])) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end;
      } else if (text_.substr(pos_, 2) == "/*") {
        std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) {
          Fail(pos_, "unterminated comment");
        }
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  Token Next() {
    Token token;
    token.offset = pos_;
    char c = text_[pos_];
    // Tested before names, since L"x" would otherwise split into the name L and a string.
    if (c == '"' || (c == 'L' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"')) {
      token.kind = TokenKind::kString;
      token.text = ReadString();
    } else if (IsNameStart(c)) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) {
        ++pos_;
      }
      token.kind = TokenKind::kName;
      token.text = std::string(text_.substr(start, pos_ - start));
    } else if (IsDigit(c)) {
      token.kind = TokenKind::kNumber;
      ReadNumber(token);
    } else if (c == '#' && AtLineStart(pos_)) {
      std::size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) {
        end = text_.size();
      }
      token.kind = TokenKind::kDirective;
      // The rest of the line is taken as it stands, including any "//" comment on it; only
      // trailing blanks, among them the CR of a CRLF ending, are dropped.
      std::string_view line = text_.substr(pos_ + 1, end - pos_ - 1);
      while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
      }
      token.text = std::string(line);
      pos_ = end;
    } else {
      switch (c) {
        case ',':
          token.kind = TokenKind::kComma;
          break;
        case '|':
          token.kind = TokenKind::kPipe;
          break;
        case '-':
          token.kind = TokenKind::kMinus;
          break;
        case '+':
          token.kind = TokenKind::kPlus;
          break;
        case '&':
          token.kind = TokenKind::kAmpersand;
          break;
        case '~':
          token.kind = TokenKind::kTilde;
          break;
        case '(':
          token.kind = TokenKind::kLeftParen;
          break;
        case ')':
          token.kind = TokenKind::kRightParen;
          break;
        case '{':
          token.kind = TokenKind::kLeftBrace;
          break;
        case '}':
          token.kind = TokenKind::kRightBrace;
          break;
        case '*':
        case '/':
          // The resource compilers disagree on what these compute, so a file says the number.
          if (previous_ == TokenKind::kNumber || previous_ == TokenKind::kRightParen) {
            Fail(pos_,
                 std::string("'") + c + "' is not supported in numbers: write the number itself");
          }
          [[fallthrough]];
        default: {
          // Takes in the continuation bytes, so the message quotes a whole character and not a
          // broken piece of UTF-8.
          std::size_t length = 1;
          while (pos_ + length < text_.size() &&
                 (static_cast<unsigned char>(text_[pos_ + length]) & 0xC0) == 0x80) {
            ++length;
          }
          Fail(pos_, "unexpected character '" + std::string(text_.substr(pos_, length)) + "'");
        }
      }
      token.text = std::string(1, c);
      ++pos_;
    }
    return token;
  }

  // The value of a digit in base 10 or 16, or -1.
  static int DigitValue(char d, int base) {
    return IsDigit(d)                           ? d - '0'
           : base == 16 && d >= 'a' && d <= 'f' ? d - 'a' + 10
           : base == 16 && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                : -1;
  }

  // Without an 0x prefix the digits are decimal even after a leading zero: 010 is 10. A sign is a
  // token of its own, so the value is never negative here.
  void ReadNumber(Token& token) {
    std::size_t start = pos_;
    int base = 10;
    if (text_.substr(pos_, 2) == "0x" || text_.substr(pos_, 2) == "0X") {
      base = 16;
      pos_ += 2;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; pos_ < text_.size(); ++pos_, ++digits) {
      const int v = DigitValue(text_[pos_], base);
      if (v < 0) {
        break;
      }
      value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(v);
      // Checked at each digit: the value is at most 32 bits before a step, so multiplying by 16
      // and adding 15 cannot wrap the 64-bit word.
      if (value > 0xFFFFFFFFu) {
        Fail(start, "number too large (more than 32 bits)");
      }
    }
    if (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l')) {
      ++pos_;
    }
    // Catches "0x" without digits and a tail such as 12ab or 42LL. The whole run is consumed first
    // so that the message shows it in full.
    if (digits == 0 || (pos_ < text_.size() && IsNameChar(text_[pos_]))) {
      while (pos_ < text_.size() && IsNameChar(text_[pos_])) {
        ++pos_;
      }
      Fail(start, "malformed number '" + std::string(text_.substr(start, pos_ - start)) + "'");
    }
    token.text = std::string(text_.substr(start, pos_ - start));
    token.number = static_cast<std::int64_t>(value);
  }

  // RC strings: "" stands for a quote; \t, \n, \r, \a, \\, \", octal and \x hex are the escapes we
  // know.
  std::string ReadString() {
    std::size_t start = pos_;
    if (text_[pos_] == 'L') {
      ++pos_;
    }
    ++pos_;
    std::string value;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        Fail(start, "unterminated string");
      }
      char c = text_[pos_];
      if (c == '"') {
        // "a""b" is therefore one string holding a"b; two separate strings need something between
        // the quotes.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          value += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        return value;
      }
      if (c == '\\') {
        char e = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
        switch (e) {
          case 't':
            value += '\t';
            break;
          case 'n':
            value += '\n';
            break;
          case 'r':
            value += '\r';
            break;
          case '\\':
            value += '\\';
            break;
          case '"':
            value += '"';
            break;
          case 'a':
            value += '\a';
            break;
          default:
            if (e >= '0' && e <= '7') {
              value += OctalEscape();
              // The escape readers have already moved pos_ past their digits; falling through to
              // the += 2 below would swallow two more characters.
              continue;
            }
            if (e == 'x' || e == 'X') {
              value += HexEscape(text_[start] == 'L');
              continue;
            }
            if (e == '\n' || e == '\0') {
              Fail(start, "unterminated string");
            }
            Fail(pos_, "unknown escape '\\" + std::string(1, e) + "' in a string");
        }
        pos_ += 2;
        continue;
      }
      value += c;
      ++pos_;
    }
  }

  // Up to three octal digits after the backslash name a character; it is kept as UTF-8 so
  // that the text stays valid.
  std::string OctalEscape() {
    ++pos_;
    unsigned code = 0;
    for (int digits = 0;
         digits < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7';
         ++digits, ++pos_) {
      code = code * 8 + static_cast<unsigned>(text_[pos_] - '0');
    }
    // Three digits reach at most 0777, which is 511, so two bytes are enough: \351 is 233 and
    // becomes C3 A9.
    return Utf8Of(code);
  }

  // Hex digits after "\x" name a character: up to two in a plain string, four in an L string.
  std::string HexEscape(bool wide) {
    const std::size_t at = pos_;
    pos_ += 2;
    unsigned code = 0;
    int digits = 0;
    // In a plain string "\x414" is thus 'A' followed by the character 4, while L"\x0041" reads all
    // four digits.
    for (; digits < (wide ? 4 : 2) && pos_ < text_.size() && DigitValue(text_[pos_], 16) >= 0;
         ++digits, ++pos_) {
      code = code * 16 + static_cast<unsigned>(DigitValue(text_[pos_], 16));
    }
    if (digits == 0) {
      Fail(at, "'\\x' in a string needs hex digits after it");
    }
    // Surrogate halves have no valid UTF-8 form. Only the four-digit form can reach this range.
    if (code >= 0xD800 && code <= 0xDFFF) {
      Fail(at, "the escape '" + std::string(text_.substr(at, pos_ - at)) + "' names no character");
    }
    return Utf8Of(code);
  }

  // Covers codes up to 0xFFFF, the most its callers produce, so no four-byte case is needed.
  // 0x20AC becomes E2 82 AC.
  static std::string Utf8Of(unsigned code) {
    if (code < 0x80) {
      return std::string(1, static_cast<char>(code));
    }
    if (code < 0x800) {
      return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
  }

  // Held by reference: the source must outlive the lexer.
  const SourceText& source_;
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t lastEnd_ = 0;
  TokenKind previous_ = TokenKind::kEnd;  // the token before the one being read
};

}  // namespace

std::vector<Token> Tokenize(const SourceText& source) {
  return Lexer(source).Run();
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kString:
      return "a string";
    case TokenKind::kEnd:
      return "the end of the file";
    case TokenKind::kDirective:
      return "'#" + token.text + "'";
    // Works for the remaining kinds because Next stores their spelling in text, punctuation
    // included; a number keeps its prefix and suffix as written.
    default:
      return "'" + token.text + "'";
  }
}

}  // namespace rf::gui::rc
