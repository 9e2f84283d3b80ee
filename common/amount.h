// Amounts (Wert) between their stored form, hundredths, and the German texts of the dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf {

// The picture "#####.##", leading blanks removed, "." replaced by ",": 1250 -> "12,50",
// 0 -> "0,00", -350 -> "-3,50"; an amount too wide is shown in full behind "%".
std::string WertAlsText(std::int64_t hundredths);

// Every "," replaced by "."; then the decimal number at the start of the text (leading blanks
// skipped, then the "%" of an amount too wide for its picture, an optional sign, digits and at most
// one decimal point), in hundredths rounded to the nearest (half away from zero); 0 when the text
// does not begin with a number. "12,5" -> 1250, "12,344" -> 1234, "1.234,56" -> 123 (the second
// point ends the number).
std::int64_t WertAusText(std::string_view text);

// A picture's result in German notation: "." and "," change places, so "  1234.50 DM" becomes
// "  1234,50 DM" and "  1,234.50 DM" becomes "  1.234,50 DM". For a number that fits its
// picture this is the same as the fixed seven-and-five-character conversion of the summary
// lines; behind "%" it stays readable ("%1.000.000,00 DM").
std::string GermanNotation(std::string_view formatted);

}  // namespace rf
