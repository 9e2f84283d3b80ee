// The program-wide items as the record features see them: the shell's and their own.
#pragma once

#include "records/state.h"
#include "shell/app.h"

namespace rf::records {

struct App : shell::App {
  using shell::App::App;

  State records;
};

}  // namespace rf::records
