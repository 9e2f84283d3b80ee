// The program-wide items as the search sees them: those of the record features below and its
// own.
#pragma once

#include "records/app.h"
#include "search/state.h"

namespace rf::search {

struct App : records::App {
  using records::App::App;

  State search;
};

}  // namespace rf::search
