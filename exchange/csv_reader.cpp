// libcsv in its strict mode but for a quote within an unquoted field, with every line end
// reported, so that lines can be counted.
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

  // The row read so far is given up; reading goes on at the start of `line`.
  void DropRow(int line) {
    bytes_.clear();
    ends_.clear();
    fields_in_row_ = false;
    last_terminator_ = 0;
    line_ = line;
    row_start_ = line;
  }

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

constexpr int kOptions = CSV_REPALL_NL | CSV_STRICT | CSV_STRICT_FINI;

class Parser {
 public:
  explicit Parser(char separator) {
    if (csv_init(&parser_, kOptions) != 0)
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

// Parses `text` on; where of it a quote breaks a field: a closing quote with more of its field
// behind it, as in "Heroes" (Live). A quote within an unquoted field, as in 12", is taken as a
// character of it.
std::optional<std::size_t> ParseUntilBroken(Parser& parser, RowCollector& rows,
                                            std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    at += csv_parse(parser.get(), text.data() + at, text.size() - at, RowCollector::Field,
                    RowCollector::RowEnd, &rows);
    if (at == text.size())
      break;
    if (csv_error(parser.get()) == CSV_ENOMEM)
      throw std::bad_alloc();
    if (text[at] != '"')
      return at;
    csv_set_opts(parser.get(), kOptions & ~CSV_STRICT);
    at += csv_parse(parser.get(), text.data() + at, 1, RowCollector::Field, RowCollector::RowEnd,
                    &rows);
    csv_set_opts(parser.get(), kOptions);
  }
  return std::nullopt;
}

// Where the line that holds text[at] ends, its line end included.
std::size_t EndOfLine(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_of("\r\n", at);
  if (end == std::string_view::npos)
    return text.size();
  return end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
}

// How many lines end in `text`: at CR LF, LF or a lone CR.
int LineEnds(std::string_view text) {
  int ends = 0;
  for (std::size_t at = 0; (at = text.find_first_of("\r\n", at)) != std::string_view::npos;) {
    at = EndOfLine(text, at);
    ++ends;
  }
  return ends;
}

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

std::optional<int> ReadCsv(std::string_view text, char separator, const CsvRowHandler& on_row,
                           const CsvBrokenRowHandler& on_broken) {
  std::optional<Parser> parser(std::in_place, separator);
  RowCollector rows(on_row);
  // Where the parser began last, and on which line.
  std::size_t from = 0;
  int from_line = 1;
  while (const auto broken = ParseUntilBroken(*parser, rows, text.substr(from))) {
    // Taken leniently, the quote would swallow the lines that follow, up to the next quote.
    // The row is given up, and a new parser starts at the next line.
    const std::size_t at = from + *broken;
    const int line = from_line + LineEnds(text.substr(from, at - from));
    on_broken(rows.rowStart());
    from = EndOfLine(text, at);
    from_line = line + 1;
    rows.DropRow(from_line);
    parser.emplace(separator);
  }
  // At the end, strict says whether the last quote was closed.
  if (csv_fini(parser->get(), RowCollector::Field, RowCollector::RowEnd, &rows) != 0)
    return rows.rowStart();
  return std::nullopt;
}

}  // namespace rf::exchange
