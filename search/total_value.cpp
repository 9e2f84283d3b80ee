// Totals of carrier lists.
#include "search/total_value.h"

#include <algorithm>
#include <limits>

#include "common/amount.h"
#include "common/picture.h"

namespace rf::search {

namespace {

constexpr __int128 kLowest = std::numeric_limits<std::int64_t>::min();
constexpr __int128 kHighest = std::numeric_limits<std::int64_t>::max();

// "%" and the sum with thousands commas and a decimal point, as the picture formatter writes a
// number too wide for its field, then the text the picture has behind its number.
std::string BeyondSixtyFourBits(__int128 sum, std::string_view picture) {
  const bool negative = sum < 0;
  unsigned __int128 rest =
      negative ? -static_cast<unsigned __int128>(sum) : static_cast<unsigned __int128>(sum);
  std::string digits;
  for (; rest > 0 || digits.size() < 3; rest /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
  std::string number = "." + digits.substr(digits.size() - 2);
  const std::string whole = digits.substr(0, digits.size() - 2);
  const bool commas = picture.find(',') != std::string_view::npos;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (commas && k > 0 && k % 3 == 0)
      number.insert(number.begin(), ',');
    number.insert(number.begin(), whole[whole.size() - 1 - k]);
  }
  const std::size_t after = picture.find_last_of('#') + 1;
  return "%" + std::string(negative ? "-" : "") + number + std::string(picture.substr(after));
}

}  // namespace

std::int64_t TotalValue::value() const {
  return static_cast<std::int64_t>(std::clamp(sum_, kLowest, kHighest));
}

std::string TotalValue::Text(std::string_view picture) const {
  if (sum_ < kLowest || sum_ > kHighest)
    return GermanNotation(BeyondSixtyFourBits(sum_, picture));
  return GermanNotation(FormatPicture(picture, static_cast<std::int64_t>(sum_), 2));
}

}  // namespace rf::search
