// The program-wide items as the printing sees them: those of the search and the record features
// below and its own.
#pragma once

#include "printing/state.h"
#include "search/app.h"

namespace rf::printing {

struct App : search::App {
  using search::App::App;

  PrintJob printJob;
  PrinterChannel lpt1;
};

}  // namespace rf::printing
