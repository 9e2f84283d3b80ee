// The print job's shared items: what a running list or track print has reached, read by the
// page questions of the boxes, and what the list options and the start record list chose.
#pragma once

#include <cstdint>
#include <string>

namespace rf::printing {

struct PrintJob {
  std::int16_t pageNumber = 0;  // the page about to be printed
  // "STANDARD", "STANDARD1", "GRUPPE1", "GRUPPE2" or "GRUPPE3": which list is printed, and how
  // the start record list shows its lines.
  std::string grouping;
  // "NORMAL", "NORMAL1", "GRUPPE1", "GRUPPE2" or "GRUPPE3"; empty counts as "NORMAL".
  std::string sortMode;
  int startPosition = 0;  // the position in recordIndex the list starts at; 0 and 1 = the first
};

}  // namespace rf::printing
