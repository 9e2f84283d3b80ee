// The decoding of a printer's Druckstring into its Drucksequenz: one trace line for every group
// of three characters, and at most one byte each.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text.h"
#include "fuzz/support.h"
#include "printing/druckstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view druckstring = rf::fuzz::AsText(data, size);
  const auto decoded = rf::printing::DecodeDruckstring(druckstring);
  const std::size_t groups = (rf::TrimTrailingBlanks(druckstring).size() + 2) / 3;
  rf::fuzz::Require(decoded.traceLines.size() == groups, "one trace line a group");
  rf::fuzz::Require(decoded.Drucksequenz.size() <= groups, "at most one byte a group");
  return 0;
}
