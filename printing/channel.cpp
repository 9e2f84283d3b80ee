// The printer output channel over LPT1, with the printer view fed alongside.
#include "printing/channel.h"

#include <memory>

#include "gui/printer_pages.h"
#include "platform/printer_port.h"

namespace rf::printing {

namespace {

platform::PrinterPort& Port(App& app) {
  auto& port = app.lpt1.port;
  if (!port)
    port = std::make_shared<platform::PrinterPort>(app.shell.applicationDirectory);
  return *port;
}

void Send(App& app, std::string_view bytes) {
  Port(app).Write(bytes);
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
  Port(app).Write(sequence);
  gui::PrinterJobControl(sequence);
}

void EndPrintOutput(App& app) {
  app.lpt1.outputColumn = 0;
  if (!app.lpt1.port)
    return;
  // A command that fails at its end fails the job: the port stays for AbandonPrintOutput.
  app.lpt1.port->Close();
  app.lpt1.port.reset();
}

void AbandonPrintOutput(App& app) {
  app.lpt1.outputColumn = 0;
  if (!app.lpt1.port)
    return;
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
