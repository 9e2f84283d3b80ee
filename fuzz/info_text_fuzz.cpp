// The information text as the start-up reads it from the current directory: at most 100
// lines, and the line mark one past them.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz/support.h"
#include "platform/console.h"
#include "shell/app.h"
#include "shell/info_text.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rf::fuzz::InputFile("RFEINFOT.TXT", rf::fuzz::AsText(data, size));
  // Only while the text is read: libFuzzer takes relative paths of inputs and corpus.
  const rf::testing::CurrentDirectory inside(rf::fuzz::RunDirectory());
  std::ostringstream trace;
  rf::platform::Console console(trace, false);
  rf::shell::App app(console);
  rf::shell::InfotextLaden(app);
  rf::fuzz::Require(app.info.lines.size() <= static_cast<std::size_t>(rf::shell::kMaxInfoLines),
                    "at most 100 lines");
  rf::fuzz::Require(app.info.lineMark == static_cast<int>(app.info.lines.size()) + 1,
                    "the line mark is one past the lines");
  return 0;
}
