// The number-picture formatter of every amount, count and column the catalogue shows or prints.
#include "common/picture.h"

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

// Takes bare digits without a sign. A comma goes in wherever the digits still to come are a
// multiple of three: "1234567" becomes "1,234,567".
std::string WithThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return out;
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
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  // Zeros are appended as text, so widening cannot overflow: 5 at scale 0 with two decimals
  // becomes "500".
  if (field.decimals >= scale) {
    digits = std::to_string(magnitude) + std::string(field.decimals - scale, '0');
  } else {
    const std::uint64_t divisor = PowerOfTen(scale - field.decimals);
    std::uint64_t rounded = magnitude / divisor;
    // Comparing the remainder with its complement avoids doubling it. 125 at scale 2 with one
    // decimal leaves 12 remainder 5, and 5 >= 5 rounds up to 13.
    if (magnitude % divisor >= divisor - magnitude % divisor)
      ++rounded;  // half away from zero
    digits = std::to_string(rounded);
  }
  // Leaves at least one digit before the decimals, which the substr calls below rely on: 5 with
  // two decimals becomes "005", shown as 0.05.
  if (digits.size() < static_cast<std::size_t>(field.decimals) + 1) {
    digits.insert(0, field.decimals + 1 - digits.size(), '0');
  }
  // Decided after rounding, so -4 hundredths shown with one decimal is 0.0 without a minus sign.
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;

  std::string integer = digits.substr(0, digits.size() - field.decimals);
  if (field.thousands)
    integer = WithThousands(integer);
  // A picture without integer positions shows ".50" where one with them shows "0.50".
  if (field.integer_positions == 0 && integer == "0")
    integer.clear();
  if (negative)
    integer.insert(0, 1, '-');

  std::string number = integer;
  if (field.has_point)
    number += '.' + digits.substr(digits.size() - field.decimals);

  std::string out(picture.substr(0, field.begin));
  // Sign and commas use up integer positions too, so -5 in "#" gives "%-5". Passing this test also
  // keeps the width subtraction below from going negative.
  if (integer.size() > static_cast<std::size_t>(field.integer_positions)) {
    out += '%' + number;
  } else {
    const std::size_t width = field.end - field.begin;
    out += std::string(width - number.size(), ' ') + number;
  }
  out += picture.substr(field.end);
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
