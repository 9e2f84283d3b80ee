// Line bookkeeping and message layout for resource files.
#include "gui/resources/source_text.h"

#include <algorithm>

namespace rf::gui::rc {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so only the top two bits are
// tested.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

// The text is held as a view, so its buffer must outlive this object; the name is copied.
SourceText::SourceText(std::string_view text, std::string_view file_name)
    : text_(text), fileName_(file_name) {
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      lineStarts_.push_back(i + 1);
    }
  }
}

int SourceText::Line(std::size_t offset) const {
  auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin());
}

int SourceText::Column(std::size_t offset) const {
  std::size_t start = lineStarts_[static_cast<std::size_t>(Line(offset) - 1)];
  int column = 1;
  for (std::size_t i = start; i < offset && i < text_.size(); ++i) {
    if (!IsContinuationByte(text_[i])) {
      ++column;
    }
  }
  return column;
}

std::string_view SourceText::LineText(int line) const {
  std::size_t start = lineStarts_[static_cast<std::size_t>(line - 1)];
  std::size_t end = text_.find('\n', start);
  // A last line without a newline passes npos as the length, which takes the rest.
  std::string_view rest = text_.substr(start, end == std::string_view::npos ? end : end - start);
  if (!rest.empty() && rest.back() == '\r') {
    rest.remove_suffix(1);
  }
  return rest;
}

std::string SourceText::Location(std::size_t offset) const {
  return fileName_ + ":" + std::to_string(Line(offset)) + ":" + std::to_string(Column(offset));
}

std::string SourceText::Warning(std::size_t offset, std::string_view message) const {
  return Location(offset) + ": warning: " + std::string(message);
}

std::string SourceText::Error(std::size_t offset, std::string_view message) const {
  std::string_view line = LineText(Line(offset));
  std::string caret = "    ";
  // A tab before the spot is repeated as a tab, so the caret lines up however tabs are shown.
  const int target = Column(offset);
  int column = 1;
  for (std::size_t i = 0; i < line.size() && column < target; ++i) {
    if (IsContinuationByte(line[i])) {
      continue;
    }
    caret += line[i] == '\t' ? '\t' : ' ';
    ++column;
  }
  // An offset on the line break lies past the trimmed line, so blanks fill the gap. The loop stops
  // at target, so the difference cannot go negative.
  caret.append(static_cast<std::size_t>(target - column), ' ');
  return Location(offset) + ": error: " + std::string(message) + "\n    " + std::string(line) +
         "\n" + caret + "^";
}

}  // namespace rf::gui::rc
