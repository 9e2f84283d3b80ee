// Amounts between hundredths and the German texts of the dialogs.
#include "common/amount.h"

#include <algorithm>
#include <limits>

#include "common/picture.h"

namespace rf {

std::string WertAlsText(std::int64_t hundredths) {
  std::string text = FormatPicture("#####.##", hundredths, 2);
  return GermanNotation(std::string_view(text).substr(text.find_first_not_of(' ')));
}

std::string GermanNotation(std::string_view formatted) {
  std::string text(formatted);
  for (char& c : text) {
    if (c == '.') {
      c = ',';
    } else if (c == ',') {
      c = '.';
    }
  }
  return text;
}

std::int64_t WertAusText(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos)
    return 0;
  // An amount too wide for its picture is shown behind "%": read back, it is the same amount.
  if (text[i] == '%')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  auto digit_at = [&](std::size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
  };

  // The amount saturates at the widest a record holds instead of overflowing; up to there it is
  // exact, so every stored amount reads back as itself.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t units = 0;
  for (; digit_at(i); ++i)
    units = std::min(limit / 100 + 1, units * 10 + (text[i] - '0'));

  // "," counts as the decimal point; the second point of "1.234,56" ends the number.
  std::uint64_t hundredths = 0;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    ++i;
    int place = 0;
    for (; digit_at(i); ++i, ++place) {
      const int d = text[i] - '0';
      if (place < 2)
        hundredths = hundredths * 10 + d;
      // The third decimal rounds half away from zero; later ones no longer matter.
      if (place == 2 && d >= 5)
        ++hundredths;
    }
    if (place == 1)
      hundredths *= 10;
  }
  const std::uint64_t total = std::min(limit, units * 100 + hundredths);
  return negative ? static_cast<std::int64_t>(0 - total) : static_cast<std::int64_t>(total);
}

}  // namespace rf
