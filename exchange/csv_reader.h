// Reading CSV: libcsv splits the text into rows and fields; what a row means is the caller's.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace rf::exchange {

// The separator of a file, from its first line that is not blank: the one of ";", "," and tab
// it holds most often; "," when it holds none.
char DetectSeparator(std::string_view text);

// Calls on_row for every row of `text` that holds a field, with the line of the file it
// starts on (from 1) and its fields, quotes removed; the views last for the call. Lines end at
// CR LF, LF or a lone CR alike; a line break inside quotes belongs to the field. Blanks around
// a field are kept, and a quote within an unquoted field (12") is a character of it. A row in
// which a closing quote has more of its field behind it ("Heroes" (Live)) goes to on_broken
// instead, with its line; reading goes on at the next line. Returns the line a row starts on
// whose quote is never closed: that row, the rest of the text, is not handed out.
using CsvRowHandler = std::function<void(int line, std::span<const std::string_view> fields)>;
using CsvBrokenRowHandler = std::function<void(int line)>;
std::optional<int> ReadCsv(std::string_view text, char separator, const CsvRowHandler& on_row,
                           const CsvBrokenRowHandler& on_broken);

}  // namespace rf::exchange
