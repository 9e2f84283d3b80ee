// The print job's shared items: what a running list or track print has reached, read by the
// page questions of the boxes.
#pragma once

#include <cstdint>

namespace rf::printing {

struct PrintJob {
  std::int16_t pageNumber = 0;  // the page about to be printed
};

}  // namespace rf::printing
