// The text console: CP437 texts shown as UTF-8, with ANSI cursor control on a terminal only.
#include "platform/console.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::platform {

namespace {

// Record bytes reach the console too (rfconv shows each artist): a control byte other than
// tab and the line ends is shown as a blank, so no stored text can drive the terminal.
std::string Printable(std::string_view cp437) {
  std::string text(cp437);
  for (char& c : text) {
    if (IsControlByte(c) && c != '\t' && c != '\n' && c != '\r')
      c = ' ';
  }
  return Cp437ToUtf8(text);
}

// Most texts are ASCII, which is the same in UTF-8: they go out without a copy (rfconv writes
// two lines per record).
void Put(std::ostream& out, std::string_view cp437) {
  const bool plain = std::all_of(cp437.begin(), cp437.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x20 && b < 0x7F) || c == '\t' || c == '\n' || c == '\r';
  });
  if (plain)
    out.write(cp437.data(), static_cast<std::streamsize>(cp437.size()));
  else
    out << Printable(cp437);
}

}  // namespace

Console::Console() : Console(std::cout, ::isatty(STDOUT_FILENO) == 1) {}

Console::Console(std::ostream& out, bool is_terminal) : out_(&out), is_terminal_(is_terminal) {}

void Console::Clear() {
  if (!is_terminal_)
    return;
  *out_ << "\x1b[2J\x1b[H" << std::flush;
}

void Console::MoveTo(int row, int column) {
  if (is_terminal_) {
    *out_ << "\x1b[" << row << ';' << column << 'H';
    return;
  }
  // Without a cursor, a text placed elsewhere starts a line of its own.
  if (line_open_) {
    *out_ << '\n';
    line_open_ = false;
  }
}

void Console::Write(std::string_view cp437) {
  if (cp437.empty())
    return;
  Put(*out_, cp437);
  line_open_ = cp437.back() != '\n';
  if (is_terminal_)
    *out_ << std::flush;
}

// Each line goes out at once, also into a pipe or a file: a trace is read when something went
// wrong, and then the last lines matter most.
void Console::WriteLine(std::string_view cp437) {
  Put(*out_, cp437);
  *out_ << '\n' << std::flush;
  line_open_ = false;
}

}  // namespace rf::platform
