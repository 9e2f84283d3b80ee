// The printer output channel over LPT1, with the printer view fed alongside.
#include "printing/channel.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "common/text.h"
#include "gui/printer_pages.h"
#include "platform/failure.h"
#include "platform/printer_port.h"
#include "shell/boxes.h"

namespace rf::printing {

namespace {

platform::PrinterPort& Port(App& app) {
  auto& port = app.lpt1.port;
  if (!port)
    port = std::make_shared<platform::PrinterPort>(app.shell.applicationDirectory);
  return *port;
}

// A list of 32,767 carriers is some 380,000 texts, tabs and line ends: one write each would
// cost the job more than everything else it does.
constexpr std::size_t kPieceBytes = 64 * 1024;

// The printer view takes the bytes in the same pieces as the port, the control sequences
// among them apart.
void Show(App& app) {
  auto& lpt1 = app.lpt1;
  const std::string_view bytes = lpt1.pending;
  std::size_t from = 0;
  for (const auto& [at, size] : lpt1.controls) {
    gui::PrinterJobText(bytes.substr(from, at - from));
    gui::PrinterJobControl(bytes.substr(at, size));
    from = at + size;
  }
  gui::PrinterJobText(bytes.substr(from));
  lpt1.controls.clear();
}

void Flush(App& app) {
  Show(app);
  auto& lpt1 = app.lpt1;
  if (lpt1.pending.empty() || !lpt1.port)
    return;
  // Taken out first: after a failure the port is dropped, and the bytes go with the job.
  std::string bytes;
  bytes.swap(lpt1.pending);
  lpt1.port->Write(bytes);
  // The buffer's room is kept for the next piece.
  bytes.clear();
  lpt1.pending.swap(bytes);
}

// The job's first bytes go out at once, so that a target that cannot be opened or takes no
// byte fails at the job's first line as ever; the rest in pieces. `control` for the printer's
// control sequence.
void Put(App& app, std::string_view bytes, bool control = false) {
  auto& lpt1 = app.lpt1;
  if (!lpt1.port) {
    Port(app).Write(bytes);
    if (control)
      gui::PrinterJobControl(bytes);
    else
      gui::PrinterJobText(bytes);
    return;
  }
  if (control)
    lpt1.controls.emplace_back(lpt1.pending.size(), bytes.size());
  lpt1.pending += bytes;
  if (lpt1.pending.size() >= kPieceBytes)
    Flush(app);
}

void Send(App& app, std::string_view bytes) {
  Put(app, bytes);
}

void SendLineEnd(App& app) {
  Send(app, "\r\n");
  app.lpt1.outputColumn = 0;
}

// Where `bytes` printable bytes go at the output column: a line end first when they do not fit
// the rest of the line (and fit a line); true when they then end before the line is full, so
// that no line end falls within them.
bool Place(App& app, std::size_t bytes) {
  const int size = static_cast<int>(std::min<std::size_t>(bytes, kLineWidth + 1));
  if (app.lpt1.outputColumn + size > kLineWidth && size <= kLineWidth)
    SendLineEnd(app);
  return app.lpt1.outputColumn + size < kLineWidth;
}

// Bytes below 32 and 127 as blanks, appended to `out`.
void AppendPrintable(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out += text;
  std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), IsControlByte, ' ');
}

const std::string kBlanks(kLineWidth, ' ');

}  // namespace

void LprintText(App& app, std::string_view text) {
  int& column = app.lpt1.outputColumn;
  if (Place(app, text.size())) {
    column += static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 32; }));
    Send(app, text);
    return;
  }
  // Byte by byte only where a line fills up; the rest goes out in one write.
  std::size_t from = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (static_cast<unsigned char>(text[k]) < 32)
      continue;
    if (++column == kLineWidth) {
      Send(app, text.substr(from, k + 1 - from));
      SendLineEnd(app);
      from = k + 1;
    }
  }
  if (from < text.size())
    Send(app, text.substr(from));
}

void LprintPrinterText(App& app, std::string_view text) {
  auto& lpt1 = app.lpt1;
  // Every byte of it is printable once cleaned, so it fills as many columns as it has bytes.
  if (!lpt1.port || !Place(app, text.size())) {
    LprintText(app, PrinterText(text));
    return;
  }
  lpt1.outputColumn += static_cast<int>(text.size());
  AppendPrintable(lpt1.pending, text);
  if (lpt1.pending.size() >= kPieceBytes)
    Flush(app);
}

void LprintTab(App& app, int column) {
  const int target = column - 1;
  if (app.lpt1.outputColumn > target)
    SendLineEnd(app);
  if (app.lpt1.outputColumn >= target)
    return;
  const std::string_view blanks =
      std::string_view(kBlanks).substr(0, static_cast<std::size_t>(target - app.lpt1.outputColumn));
  // Blanks up to a column within the line never reach its end: no line end to look for.
  if (target >= kLineWidth) {
    LprintText(app, blanks);
    return;
  }
  app.lpt1.outputColumn = target;
  Send(app, blanks);
}

void LprintLineEnd(App& app) {
  SendLineEnd(app);
}

void LprintFormFeed(App& app) {
  LprintText(app, "\f");
  LprintLineEnd(app);
}

void LprintControl(App& app, std::string_view sequence) {
  Put(app, sequence, true);
}

bool PageQuestion(App& app, std::string_view key, int page) {
  Flush(app);
  return shell::QuestionBox(app, key, {.page = page});
}

void EndPrintOutput(App& app) {
  app.lpt1.outputColumn = 0;
  if (!app.lpt1.port)
    return;
  Flush(app);
  // A command that fails at its end fails the job: the port stays for AbandonPrintOutput.
  app.lpt1.port->Close();
  app.lpt1.port.reset();
}

void AbandonPrintOutput(App& app) {
  app.lpt1.outputColumn = 0;
  if (!app.lpt1.port)
    return;
  // A job that another failure ended keeps on its target what it printed before it, as a job
  // written byte by byte would; the box shows that first failure, not one of these bytes.
  try {
    Flush(app);
  } catch (const platform::Failure&) {
  }
  app.lpt1.pending.clear();
  app.lpt1.controls.clear();
  app.lpt1.port.reset();
  gui::PrinterJobEnd(true);
}

std::string PrinterText(std::string_view text) {
  std::string printable;
  AppendPrintable(printable, text);
  return printable;
}

}  // namespace rf::printing
