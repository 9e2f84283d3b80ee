// The text console: the trace of rfwin and the screen of rfconv. Texts are CP437 and are
// converted to UTF-8 on output. Clearing and cursor positioning act only on a terminal; when the
// output is a file or a pipe they are left out, and every text goes on as plain lines. Control
// bytes other than TAB, CR and LF are shown as blanks, so a text can never drive the terminal.
#pragma once

#include <ostream>
#include <string_view>

namespace rf::platform {

class Console {
 public:
  // Writes to standard output; terminal control when standard output is a terminal.
  Console();
  // Writes to `out` (tests); terminal control as asked.
  Console(std::ostream& out, bool is_terminal);

  bool is_terminal() const { return is_terminal_; }

  void Clear();
  // Row and column from 1. Not on a terminal, it only ends a line that a Write left open, so
  // texts placed at rows come out as one line each.
  void MoveTo(int row, int column);
  void Write(std::string_view cp437);
  void WriteLine(std::string_view cp437);

 private:
  std::ostream* out_;
  bool is_terminal_;
  bool line_open_ = false;
};

}  // namespace rf::platform
