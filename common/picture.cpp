// The number-picture formatter of every amount, count and column the catalogue shows or prints.
#include "common/picture.h"

#include <algorithm>
#include <stdexcept>

namespace rf {

namespace {

// The parts ParseNumberField finds in a picture; end - begin equals integer_positions + decimals,
// plus one for a point. "###,###.## DM" gives begin 0, end 10, seven integer positions (the comma
// counts) and two decimals.
struct NumberField {
  std::size_t begin = 0;  // first character of the field in the picture
  std::size_t end = 0;    // one past its last character
  int integer_positions = 0;
  int decimals = 0;
  bool has_point = false;
  bool thousands = false;
};

NumberField ParseNumberField(std::string_view picture) {
  NumberField field;
  field.begin = picture.find('#');
  if (field.begin == std::string_view::npos) {
    throw std::invalid_argument("number picture without a digit position: " + std::string(picture));
  }
  std::size_t i = field.begin;
  for (; i < picture.size(); ++i) {
    const char c = picture[i];
    if (c == '#') {
      ++(field.has_point ? field.decimals : field.integer_positions);
    } else if (c == ',' && !field.has_point) {
      field.thousands = true;
      ++field.integer_positions;
    } else if (c == '.' && !field.has_point) {
      field.has_point = true;
    } else {
      // A second point, or a comma right of the point, also ends the field and is copied as text
      // behind the number.
      break;
    }
  }
  field.end = i;
  return field;
}

// The exponent stays at 18 or below because FormatPicture checks the scale; 10^20 would wrap in 64
// bits.
std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t p = 1;
  for (int i = 0; i < exponent; ++i)
    p *= 10;
  return p;
}

}  // namespace

std::string FormatPicture(std::string_view picture, std::int64_t value, int scale) {
  if (scale < 0 || scale > 18)
    throw std::invalid_argument("picture scale out of range");
  const NumberField field = ParseNumberField(picture);

  // The magnitude as unsigned, so the most negative value needs no special case.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The digits are those of `shown` followed by `zeros` zeros, with zeros in front up to one
  // integer digit: built in place, so that a list's running numbers cost no allocation.
  std::uint64_t shown = magnitude;
  int zeros = 0;
  if (field.decimals >= scale) {
    zeros = field.decimals - scale;
  } else {
    const std::uint64_t divisor = PowerOfTen(scale - field.decimals);
    shown = magnitude / divisor;
    if (magnitude % divisor >= divisor - magnitude % divisor)
      ++shown;  // half away from zero
  }
  const bool negative = value < 0 && shown != 0;
  char core[20];
  int used = 0;
  for (std::uint64_t rest = shown; used == 0 || rest != 0; rest /= 10)
    core[sizeof core - 1 - used++] = static_cast<char>('0' + rest % 10);
  const int length = std::max(used + zeros, field.decimals + 1);
  const int lead = length - used - zeros;
  auto digit = [&](int i) {
    i -= lead;
    return i >= 0 && i < used ? core[static_cast<int>(sizeof core) - used + i] : '0';
  };

  const int integers = length - field.decimals;
  // A picture without integer positions shows ".50" where one with them shows "0.50".
  const bool bare = field.integer_positions == 0 && integers == 1 && digit(0) == '0';
  const int integer_size =
      (negative ? 1 : 0) + (bare ? 0 : integers + (field.thousands ? (integers - 1) / 3 : 0));
  const int number_size = integer_size + (field.has_point ? 1 + field.decimals : 0);

  // Sized once and filled in place.
  const bool too_wide = integer_size > field.integer_positions;
  const std::size_t lead_blanks =
      too_wide ? 0 : field.end - field.begin - static_cast<std::size_t>(number_size);
  const std::string_view tail = picture.substr(field.end);
  std::string out(field.begin + (too_wide ? 1 : lead_blanks) +
                      static_cast<std::size_t>(number_size) + tail.size(),
                  ' ');
  char* at = out.data();
  at = std::copy(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(field.begin), at);
  if (too_wide)
    *at++ = '%';
  else
    at += lead_blanks;
  if (negative)
    *at++ = '-';
  for (int i = 0; i < integers && !bare; ++i) {
    if (field.thousands && i > 0 && (integers - i) % 3 == 0)
      *at++ = ',';
    *at++ = digit(i);
  }
  if (field.has_point) {
    *at++ = '.';
    for (int i = integers; i < length; ++i)
      *at++ = digit(i);
  }
  std::copy(tail.begin(), tail.end(), at);
  return out;
}

std::string FormatPicture(std::string_view picture, std::string_view text) {
  const bool framed =
      picture.size() >= 2 && picture.front() == '\\' && picture.back() == '\\' &&
      picture.substr(1, picture.size() - 2).find_first_not_of(' ') == std::string_view::npos;
  if (!framed)
    throw std::invalid_argument("not a string picture: " + std::string(picture));
  // The backslashes count as positions, so a four-character picture turns "abcdef" into "abcd" and
  // "ab" into "ab" plus two blanks.
  std::string out(text.substr(0, picture.size()));
  out.resize(picture.size(), ' ');
  return out;
}

}  // namespace rf
