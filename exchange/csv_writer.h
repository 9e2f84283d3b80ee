// Writing CSV lines: fields quoted by libcsv where they must be (RFC 4180), a separator between
// them, CR LF behind each line.
#pragma once

#include <string>
#include <string_view>

#include "exchange/presets.h"

namespace rf::exchange {

class CsvWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  CsvWriter(std::string& out, const Preset& preset) : out_(out), preset_(preset) {}

  // A field of UTF-8 text, guarded against formulas when the preset says so, and quoted when it
  // holds the separator, a quote, CR or LF.
  void Text(std::string_view utf8);
  // A field taken as it is: a number, never guarded, never in need of quotes.
  void Number(std::string_view text);
  void EndLine();

 private:
  void Separate();
  void Quoted(std::string_view text);

  std::string& out_;
  const Preset& preset_;
  bool first_ = true;
};

}  // namespace rf::exchange
