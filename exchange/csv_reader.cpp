// libcsv in its lenient mode, with every line end reported, so that lines can be counted.
#include "exchange/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace rf::exchange {

namespace {

class RowCollector {
 public:
  explicit RowCollector(const CsvRowHandler& on_row) : on_row_(on_row) {}

  static void Field(void* data, std::size_t size, void* self) {
    static_cast<RowCollector*>(self)->AddField(static_cast<const char*>(data), size);
  }
  static void RowEnd(int terminator, void* self) {
    static_cast<RowCollector*>(self)->EndRow(terminator);
  }

  int rowStart() const { return row_start_; }

 private:
  void AddField(const char* data, std::size_t size) {
    const std::string_view text(data == nullptr ? "" : data, data == nullptr ? 0 : size);
    ends_.push_back(bytes_.size() + size);
    bytes_.append(text);
    // Line breaks inside a quoted field are lines of the file too.
    if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos) {
      for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n')))
          ++line_;
      }
    }
    fields_in_row_ = true;
  }

  void EndRow(int terminator) {
    // The LF of a CR LF comes as an empty row of its own.
    const bool second_half = terminator == '\n' && !fields_in_row_ && last_terminator_ == '\r';
    if (fields_in_row_) {
      views_.clear();
      std::size_t begin = 0;
      for (const std::size_t end : ends_) {
        views_.emplace_back(bytes_.data() + begin, end - begin);
        begin = end;
      }
      on_row_(row_start_, views_);
    }
    bytes_.clear();
    ends_.clear();
    fields_in_row_ = false;
    last_terminator_ = terminator;
    if (!second_half && terminator != -1)
      ++line_;
    row_start_ = line_;
  }

  const CsvRowHandler& on_row_;
  std::string bytes_;
  std::vector<std::size_t> ends_;
  std::vector<std::string_view> views_;
  bool fields_in_row_ = false;
  int last_terminator_ = 0;
  int line_ = 1;
  int row_start_ = 1;
};

// Blanks and tabs are part of a field: a text may begin with one.
int NoSpace(unsigned char) {
  return 0;
}

class Parser {
 public:
  explicit Parser(char separator) {
    if (csv_init(&parser_, CSV_REPALL_NL | CSV_STRICT_FINI) != 0)
      throw std::bad_alloc();
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser_, NoSpace);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_;
};

}  // namespace

char DetectSeparator(std::string_view text) {
  // The header is the first line that is not blank, as the reader skips blank lines (and a
  // spreadsheet's empty rows) before it.
  std::string_view first;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    first = text.substr(0, end);
    if (first.find_first_not_of(" ;,\t") != std::string_view::npos)
      break;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  char best = ',';
  long most = 0;
  for (const char candidate : {';', ',', '\t'}) {
    const long count = std::count(first.begin(), first.end(), candidate);
    if (count > most) {
      most = count;
      best = candidate;
    }
  }
  return best;
}

std::optional<int> ReadCsv(std::string_view text, char separator, const CsvRowHandler& on_row) {
  Parser parser(separator);
  RowCollector rows(on_row);
  if (csv_parse(parser.get(), text.data(), text.size(), RowCollector::Field, RowCollector::RowEnd,
                &rows) != text.size())
    throw std::bad_alloc();  // the lenient mode fails only for want of memory
  // Strict only at the end, where it says whether the last quote was closed; earlier a stray
  // quote, as in an unquoted 12", is taken as a character of its field.
  csv_set_opts(parser.get(), CSV_REPALL_NL | CSV_STRICT | CSV_STRICT_FINI);
  if (csv_fini(parser.get(), RowCollector::Field, RowCollector::RowEnd, &rows) != 0)
    return rows.rowStart();
  return std::nullopt;
}

}  // namespace rf::exchange
