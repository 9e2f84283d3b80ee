// libcsv writes the quoted fields; a field that needs no quotes is copied as it is.
#include "exchange/csv_writer.h"

#include <csv.h>

#include "exchange/formula_guard.h"

namespace rf::exchange {

void CsvWriter::Separate() {
  if (!first_)
    out_ += preset_.separator;
  first_ = false;
}

void CsvWriter::Quoted(std::string_view text) {
  // At most every character doubled, and the two quotes around.
  const std::size_t at = out_.size();
  out_.resize(at + 2 * text.size() + 2);
  const std::size_t written = csv_write2(out_.data() + at, out_.size() - at, text.data(),
                                         text.size(), static_cast<unsigned char>('"'));
  out_.resize(at + written);
}

void CsvWriter::Text(std::string_view utf8) {
  Separate();
  std::string guarded;
  if (preset_.formulaGuard && NeedsFormulaGuard(utf8)) {
    guarded = "'" + std::string(utf8);
    utf8 = guarded;
  }
  const char special[] = {preset_.separator, '"', '\r', '\n'};
  if (utf8.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos)
    Quoted(utf8);
  else
    out_.append(utf8);
}

void CsvWriter::Number(std::string_view text) {
  Separate();
  out_.append(text);
}

void CsvWriter::EndLine() {
  out_.append(kLineEnd);
  first_ = true;
}

}  // namespace rf::exchange
