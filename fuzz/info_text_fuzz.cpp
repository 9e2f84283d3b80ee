// The information text as the start-up reads it from the current directory: at most 100
// lines, and the line mark one past them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz/support.h"
#include "platform/console.h"
#include "shell/app.h"
#include "shell/info_text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file is looked up in the current directory, so the run works in its own.
  rf::fuzz::Require(::chdir(rf::fuzz::RunDirectory().c_str()) == 0,
                    "the run's directory is entered");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rf::fuzz::InputFile("RFEINFOT.TXT", rf::fuzz::AsText(data, size));
  std::ostringstream trace;
  rf::platform::Console console(trace, false);
  rf::App app(console);
  rf::shell::InfotextLaden(app);
  rf::fuzz::Require(app.info.lines.size() <= static_cast<std::size_t>(rf::shell::kMaxInfoLines),
                    "at most 100 lines");
  rf::fuzz::Require(app.info.lineMark == static_cast<int>(app.info.lines.size()) + 1,
                    "the line mark is one past the lines");
  return 0;
}
