// The two kinds of CSV file the catalogue writes, by the names a person chooses them by.
#pragma once

#include <array>
#include <string_view>

namespace rf::exchange {

struct Preset {
  std::string_view name;  // as the export dialog and rfcsv show it
  char separator;
  bool byteOrderMark;
  char decimalMark;  // of the price
  // A text that a spreadsheet would take for a formula gets a leading apostrophe.
  bool formulaGuard;
};

// What a German spreadsheet opens in columns: ";", the decimal comma and the mark that says
// UTF-8.
inline constexpr Preset kTabelleDeutsch{"Tabelle (deutsch)", ';', true, ',', true};
inline constexpr Preset kCsvRfc4180{"CSV (RFC 4180)", ',', false, '.', false};

inline constexpr std::array<Preset, 2> kPresets = {kTabelleDeutsch, kCsvRfc4180};

// Lines end with CR LF in both.
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace rf::exchange
