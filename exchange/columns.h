// The columns of the catalogue's own CSV file: one per field of the record, in record order,
// each named as the header line names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/carrier.h"

namespace rf::exchange {

struct Column {
  std::string name;  // "Medium", "Bemerkung 1", "Titel 18", ...
  bool price;        // Wert; every other column is a text field
  Field field;       // the text field; unused for the price
};

// Medium, Musikart, Interpret, Titel, Jahr, Aufnahme, Label, Bemerkung 1-3, Wert, Titel 1-18.
const std::vector<Column>& Columns();

// The column a header cell names: compared without regard to case and blanks, so "titel1"
// and " TITEL 1 " name "Titel 1". Nothing when it names none.
std::optional<std::size_t> ColumnNamed(std::string_view header_cell);

// A header cell as a name is compared: ASCII letters in lower case, blanks and tabs gone.
std::string HeaderKey(std::string_view cell);

}  // namespace rf::exchange
