// The printing's items: what a running list or track print has reached, what the list options
// and the start record list chose, and the printer channel with the chosen printer's control
// sequence.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rf::platform {
class PrinterPort;
}

namespace rf::printing {

struct PrintJob {
  int pageNumber = 0;  // the page about to be printed, from 1
  int lineCount = 0;   // body lines on the current page since its header
  // "ALLE" (entry, rule and tracks), "IT" (artist and title) or "LABEL" (entry with label,
  // recording and year); any other value prints no column heads.
  std::string mode;
  std::string title;             // shown in the title box of every page header
  bool continuePrinting = true;  // the answer to the last page question
  bool aborted = false;          // the person stopped the job at a page question
  // "STANDARD", "STANDARD1", "GRUPPE1", "GRUPPE2" or "GRUPPE3": which list is printed, and how
  // the start record list shows its lines.
  std::string grouping;
  int startPosition = 0;  // the position in recordIndex the list starts at; 0 and 1 = the first
};

// LPT1 as the printing features see it.
struct PrinterChannel {
  // The decoded control sequence of the printer confirmed last; empty until a printer is
  // confirmed, and then ESC "M" from the first page header on.
  std::string Drucksequenz;
  int outputColumn = 0;  // printable bytes sent on the current line
  // The port of the running job: opened at its first byte, closed when the job ends.
  std::shared_ptr<platform::PrinterPort> port;
  std::string pending;  // bytes of the job not yet written to the port
  // Where the control sequences lie in `pending`: the printer view keeps them apart.
  std::vector<std::pair<std::size_t, std::size_t>> controls;
};

}  // namespace rf::printing
