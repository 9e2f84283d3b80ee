// The printer output channel over LPT1, with the printer view fed alongside.
#include "printing/channel.h"

#include <memory>
#include <utility>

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

void Flush(App& app) {
  auto& lpt1 = app.lpt1;
  if (lpt1.pending.empty() || !lpt1.port)
    return;
  // Taken out first: after a failure the port is dropped, and the bytes go with the job.
  const std::string bytes = std::exchange(lpt1.pending, {});
  lpt1.port->Write(bytes);
}

// The job's first bytes go out at once, so that a target that cannot be opened or takes no
// byte fails at the job's first line as ever; the rest in pieces.
void Put(App& app, std::string_view bytes) {
  auto& lpt1 = app.lpt1;
  if (!lpt1.port) {
    Port(app).Write(bytes);
    return;
  }
  lpt1.pending += bytes;
  if (lpt1.pending.size() >= kPieceBytes)
    Flush(app);
}

void Send(App& app, std::string_view bytes) {
  Put(app, bytes);
  gui::PrinterJobText(bytes);
}

void SendLineEnd(App& app) {
  Send(app, "\r\n");
  app.lpt1.outputColumn = 0;
}

}  // namespace

void LprintText(App& app, std::string_view text) {
  int& column = app.lpt1.outputColumn;
  if (column + static_cast<int>(text.size()) > kLineWidth &&
      static_cast<int>(text.size()) <= kLineWidth)
    SendLineEnd(app);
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

void LprintTab(App& app, int column) {
  const int target = column - 1;
  if (app.lpt1.outputColumn > target)
    SendLineEnd(app);
  if (app.lpt1.outputColumn < target)
    LprintText(app, std::string(static_cast<std::size_t>(target - app.lpt1.outputColumn), ' '));
}

void LprintLineEnd(App& app) {
  SendLineEnd(app);
}

void LprintFormFeed(App& app) {
  LprintText(app, "\f");
  LprintLineEnd(app);
}

void LprintControl(App& app, std::string_view sequence) {
  Put(app, sequence);
  gui::PrinterJobControl(sequence);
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
  app.lpt1.port.reset();
  gui::PrinterJobEnd(true);
}

std::string PrinterText(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 32 || c == 127)
      c = ' ';
  }
  return printable;
}

}  // namespace rf::printing
