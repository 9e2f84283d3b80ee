// The print job's shared items: what a running list or track print has reached, read by the
// page questions of the boxes, and the list sort mode the list options chose.
#pragma once

#include <cstdint>
#include <string>

namespace rf::printing {

struct PrintJob {
  std::int16_t pageNumber = 0;  // the page about to be printed
  // "NORMAL", "NORMAL1", "GRUPPE1", "GRUPPE2" or "GRUPPE3"; empty counts as "NORMAL".
  std::string sortMode;
};

}  // namespace rf::printing
