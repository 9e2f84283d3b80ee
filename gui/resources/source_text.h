// A resource file's text with its name, and the one way its messages are written, as compilers
// write theirs: file, line and column, "error" or "warning", the text, and for an error the line
// itself with a caret under the spot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rf::gui::rc {

class SourceText {
 public:
  SourceText(std::string_view text, std::string_view file_name);

  std::string_view text() const { return text_; }
  const std::string& fileName() const { return fileName_; }

  // 1-based line and column of a byte offset; columns count characters, not bytes, so the
  // caret stays under the spot on a line with umlauts.
  int Line(std::size_t offset) const;
  int Column(std::size_t offset) const;

  // "FILE:LINE:COL: error: message", the line indented by four blanks, and a "^" under the
  // column.
  std::string Error(std::size_t offset, std::string_view message) const;
  // "FILE:LINE:COL: warning: message" alone.
  std::string Warning(std::size_t offset, std::string_view message) const;

 private:
  std::string Location(std::size_t offset) const;
  std::string_view LineText(int line) const;

  std::string_view text_;
  std::string fileName_;
  std::vector<std::size_t> lineStarts_;
};

}  // namespace rf::gui::rc
