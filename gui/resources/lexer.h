// Splits the text of a resource file into tokens: names, numbers, strings with their RC
// escapes undone, punctuation and preprocessor lines. Comments and blanks are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/resources/source_text.h"

namespace rf::gui::rc {

enum class TokenKind {
  kName,    // WS_TABSTOP, DIALOG, PLATTENEINGABE
  kNumber,  // 42, 0x1F (an "L" suffix is allowed, as in the Windows headers)
  kString,  // text holds the value, escapes undone
  kComma,
  kPipe,
  kMinus,
  kPlus,
  kAmpersand,
  kTilde,
  kLeftParen,
  kRightParen,
  kLeftBrace,
  kRightBrace,
  kDirective,  // a line starting with "#"; text holds it without the "#"
  kEnd,        // end of the file
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;
  std::int64_t number = 0;
  std::size_t offset = 0;  // where the token starts in the file
};

// Throws ParseError for text that is no token: an unterminated string or comment, an unknown
// escape, a stray character, bytes that are not UTF-8, a number beyond 32 bits.
std::vector<Token> Tokenize(const SourceText& source);

// How a token is named in messages: "'FOO'", "the string \"x\"", "',', "the end of the file".
std::string Describe(const Token& token);

}  // namespace rf::gui::rc
