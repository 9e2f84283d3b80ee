// Prices: written by the one number-picture formatter, read by the grouping rule.
#include "exchange/price_text.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/picture.h"
#include "common/text.h"

namespace rf::exchange {

namespace {

// Wide enough for every 64-bit amount, so no amount comes out behind the "%" of one too wide.
constexpr std::string_view kPricePicture = "###################.##";

// Blanks, and the no-break space a spreadsheet puts between an amount and its currency.
std::string_view WithoutSpaces(std::string_view text) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  for (bool more = true; more;) {
    text = TrimBlanks(text);
    more = false;
    if (text.starts_with(kNoBreakSpace)) {
      text.remove_prefix(kNoBreakSpace.size());
      more = true;
    }
    if (text.ends_with(kNoBreakSpace)) {
      text.remove_suffix(kNoBreakSpace.size());
      more = true;
    }
  }
  return text;
}

// A column formatted as money is saved as shown: "12,50 €", "€ 12,50", "12,50 EUR".
std::string_view WithoutCurrency(std::string_view text, bool& had_one) {
  for (const std::string_view currency : {"€", "EUR"}) {
    if (text.ends_with(currency)) {
      had_one = true;
      return WithoutSpaces(text.substr(0, text.size() - currency.size()));
    }
    if (text.starts_with(currency)) {
      had_one = true;
      return WithoutSpaces(text.substr(currency.size()));
    }
  }
  return text;
}

}  // namespace

std::string PriceText(std::int64_t hundredths, char decimal_mark) {
  std::string text(TrimBlanks(FormatPicture(kPricePicture, hundredths, 2)));
  std::replace(text.begin(), text.end(), '.', decimal_mark);
  return text;
}

std::optional<std::int64_t> PriceFromText(std::string_view text) {
  bool currency = false;
  text = WithoutCurrency(WithoutSpaces(text), currency);
  if (text.empty())
    return currency ? std::nullopt : std::optional<std::int64_t>(0);
  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The digits between the separators.
  std::vector<std::string_view> groups;
  std::size_t begin = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && text[k] >= '0' && text[k] <= '9')
      continue;
    if (k < text.size() && text[k] != '.' && text[k] != ',')
      return std::nullopt;
    groups.push_back(text.substr(begin, k - begin));
    begin = k + 1;
  }
  std::string whole(groups.front());
  std::string_view decimals;
  for (std::size_t g = 1; g < groups.size(); ++g) {
    if (groups[g].size() == 3 && !whole.empty()) {
      whole += groups[g];
    } else if (g + 1 == groups.size()) {
      decimals = groups[g];
    } else {
      return std::nullopt;
    }
  }
  if (whole.empty() && decimals.empty())
    return std::nullopt;
  // Every amount a record holds, and no more: the most negative one has no positive twin.
  const std::uint64_t most =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t hundredths = 0;
  auto add_digit = [&](int digit) {
    if (hundredths > (most - static_cast<std::uint64_t>(digit)) / 10)
      return false;
    hundredths = hundredths * 10 + static_cast<std::uint64_t>(digit);
    return true;
  };
  for (const char c : whole) {
    if (!add_digit(c - '0'))
      return std::nullopt;
  }
  for (std::size_t k = 0; k < 2; ++k) {
    if (!add_digit(k < decimals.size() ? decimals[k] - '0' : 0))
      return std::nullopt;
  }
  if (decimals.size() > 2 && decimals[2] >= '5') {
    if (hundredths == most)
      return std::nullopt;
    ++hundredths;
  }
  return negative ? static_cast<std::int64_t>(0 - hundredths)
                  : static_cast<std::int64_t>(hundredths);
}

}  // namespace rf::exchange
