// The one number-picture formatter. A picture such as "###,###.## DM" describes a field of
// digit positions; see FormatPicture for the rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

// Formats value / 10^scale (scale 0 for whole numbers, 2 for hundredths) with the picture:
// "#" is a digit position, "." the decimal point, a "," left of the point asks for a thousands
// comma every three digits and counts as one more position; text after the number field is
// copied. The number is right-aligned in its field and rounded to the picture's decimals (half
// away from zero). A number too wide for its field is written in full behind a leading "%".
// Text before the first "#" is copied too. Requires a "#" in the picture and a scale from 0 to
// 18 (std::invalid_argument otherwise: a picture is part of the program, never user input).
std::string FormatPicture(std::string_view picture, std::int64_t value, int scale = 0);

// A string picture: a backslash, n blanks and a backslash is a field of n + 2 characters, the
// text left-aligned, cut or filled with blanks. Any other picture is std::invalid_argument.
std::string FormatPicture(std::string_view picture, std::string_view text);

}  // namespace rf
