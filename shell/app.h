// Every program-wide item of the catalogue, grouped by the subsystem that owns it. Created by
// main and passed to every feature; a test makes a fresh one in a temporary directory.
#pragma once

#include "platform/console.h"
#include "printing/state.h"
#include "records/state.h"
#include "search/state.h"
#include "shell/state.h"

namespace rf {

struct App {
  explicit App(platform::Console& trace) : console(trace) {}

  platform::Console& console;
  shell::State shell;
  shell::GenreList genres;
  shell::InfoText info;
  shell::PrinterState printer;
  records::State records;
  shell::RecordPointers pointers;
  search::State search;
  printing::PrintJob printJob;
  printing::PrinterChannel lpt1;
};

}  // namespace rf
