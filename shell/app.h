// The program-wide items as the shell sees them: its own (state.h) and those it shares with
// every feature above, which its database dialogs and box texts use too. Each layer above adds
// its own items to this App (records/app.h, search/app.h, printing/app.h), and rfwin/app.h
// holds them all: main creates that one, and every layer is passed it as its own part. A test
// makes a fresh one of the layer it tests, in a temporary directory.
#pragma once

#include <cstdint>

#include "common/carrier.h"
#include "platform/console.h"
#include "shell/state.h"
#include "store/record_store.h"

namespace rf::shell {

struct App {
  explicit App(platform::Console& trace) : console(trace) {}

  platform::Console& console;
  State shell;
  GenreList genres;
  InfoText info;
  PrinterState printer;

  Database database;  // file 1 while a database is current
  RecordBuffers buffers;
  std::int16_t currentRecordNumber = 0;  // the record being entered, shown or changed
};

}  // namespace rf::shell
