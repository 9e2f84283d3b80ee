// The price between its stored hundredths and the texts of a CSV file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf::exchange {

// The amount in full with two decimals behind `decimal_mark` and no thousands separator:
// 1250 -> "12,50" or "12.50", -350 -> "-3,50", 12345678 -> "123456,78".
std::string PriceText(std::int64_t hundredths, char decimal_mark);

// The amount a price means as spreadsheets write it back: "12,5", "12,50", "12.5", "1.234,56",
// "1,234.56" and "1234" alike. A separator ("." or ",") followed by exactly three digits groups
// thousands; any other one is the decimal mark, which only the last may be. Blanks around it,
// a "€" or "EUR" before or behind it, and a sign go; an empty text is 0. More decimals are
// rounded to hundredths (half away from zero). Nothing when the text means no amount, or one
// no record can hold.
std::optional<std::int64_t> PriceFromText(std::string_view text);

}  // namespace rf::exchange
