// The lines of the carrier lists.
#include "search/list_line.h"

#include <initializer_list>

#include "common/picture.h"
#include "common/text.h"

namespace rf::search {

namespace {

// Builds a carrier's line from raw fixed-width fields, so a column starts at the same place in
// each line of one layout. Both line functions choose the columns and their order; Joined puts the
// separator between them and needs at least one column, since size() - 1 would wrap for none.
std::string Joined(std::string_view separator, std::initializer_list<std::string_view> columns) {
  // One allocation per line: a full list makes 32,767 of them.
  std::size_t length = separator.size() * (columns.size() - 1);
  for (const std::string_view column : columns)
    length += column.size();
  std::string line;
  line.reserve(length);
  bool first = true;
  for (const std::string_view column : columns) {
    if (!first)
      line += separator;
    line += column;
    first = false;
  }
  return line;
}

}  // namespace

std::string ListLine(const Carrier& record) {
  return Joined(" -> ", {record.Raw(kTontraeger), record.Raw(kMusikart), record.Raw(kInterpret),
                         record.Raw(kTitel)});
}

std::string StartListLine(const Carrier& record, std::string_view grouping) {
  constexpr std::string_view kSeparator = "  -> ";
  // The picture's two backslashes and the 18 blanks between them make a column of 20 from the
  // 30-character label field.
  const std::string label =
      FormatPicture("\\                  \\", TextBereinigen(record.Raw(kLabel)));
  if (grouping == "GRUPPE2")
    return Joined(kSeparator,
                  {label, record.Raw(kTontraeger), record.Raw(kInterpret), record.Raw(kTitel)});
  if (grouping == "GRUPPE3")
    return Joined(kSeparator,
                  {record.Raw(kTontraeger), label, record.Raw(kInterpret), record.Raw(kTitel)});
  return Joined(kSeparator, {record.Raw(kTontraeger), record.Raw(kMusikart), record.Raw(kInterpret),
                             record.Raw(kTitel)});
}

}  // namespace rf::search
