// Text helpers shared by every feature: the clean-up of texts read from controls, the one
// upper-casing rule, and plain number conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

// A byte below 32, or 127: a printer or a terminal takes it as a command, or as part of one.
constexpr bool IsControlByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 32 || b == 127;
}

// Cut before the first NUL, if any, then trailing blanks removed (blanks only). Applied to every
// text read back from the GUI service, whose text rooms hold the text, one NUL and blanks: the
// blanks a person typed at the end lie before that NUL and go too, so "morl  " reads as "morl".
std::string TextBereinigen(std::string_view text);

// The text without trailing blanks (blanks only).
std::string_view TrimTrailingBlanks(std::string_view text);
// The text without blanks at either end (blanks only).
std::string_view TrimBlanks(std::string_view text);

// a-z and the CP437 letters ä ö ü é ñ å ç become A-Z, Ä Ö Ü É Ñ Å Ç; everything else, ß and the
// other accented letters included, is unchanged.
char UpperCase(char c);
std::string UpperCase(std::string_view text);
// The same rule over a whole field at a time, into out[0 .. text.size()); `out` may be the
// text's own bytes. What a loop over every record folds its fields with.
void UpperCaseInto(std::string_view text, char* out);

// Orders two texts by their upper-cased bytes, compared as unsigned bytes: <0, 0 or >0.
int FoldedCompare(std::string_view a, std::string_view b);

// Decimal digits with one leading blank when the number is not negative: 3 -> " 3", -3 -> "-3".
std::string DecimalText(std::int64_t n);

}  // namespace rf
