// The column table, made once.
#include "exchange/columns.h"

#include <unordered_map>

namespace rf::exchange {

// The list is built on the first call and never changed after it. A position in it is the index
// ColumnNamed returns and the import keeps for each header cell, and the export writes its fields
// in the same order.
const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = [] {
    std::vector<Column> list = {
        {"Medium", false, kTontraeger},
        {"Musikart", false, kMusikart},
        {"Interpret", false, kInterpret},
        {"Titel", false, kTitel},
        {"Jahr", false, kJahr},
        {"Aufnahme", false, kAufnahme},
        {"Label", false, kLabel},
        {"Bemerkung 1", false, kBemerkung1},
        {"Bemerkung 2", false, kBemerkung2},
        {"Bemerkung 3", false, kBemerkung3},
        {"Wert", true, {}},
    };
    for (int k = 1; k <= kTrackCount; ++k)
      list.push_back({"Titel " + std::to_string(k), false, Einzeltitel(k)});
    return list;
  }();
  return columns;
}

std::string HeaderKey(std::string_view cell) {
  std::string key;
  for (const char c : cell) {
    if (c == ' ' || c == '\t')
      continue;
    // Bytes outside A to Z pass through unchanged, so a UTF-8 letter of several bytes stays whole.
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

std::optional<std::size_t> ColumnNamed(std::string_view header_cell) {
  // Both sides go through HeaderKey: "BEMERKUNG 2" becomes "bemerkung2" and finds index 8.
  static const std::unordered_map<std::string, std::size_t> by_key = [] {
    std::unordered_map<std::string, std::size_t> map;
    for (std::size_t i = 0; i < Columns().size(); ++i)
      map.emplace(HeaderKey(Columns()[i].name), i);
    return map;
  }();
  const auto found = by_key.find(HeaderKey(header_cell));
  if (found == by_key.end())
    return std::nullopt;
  return found->second;
}

}  // namespace rf::exchange
