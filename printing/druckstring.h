// The control sequence a printer's Druckstring stands for: what the printer selection sends
// before every page from then on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rf::printing {

struct DecodedDruckstring {
  std::string Drucksequenz;
  // One per group: its position (from 1) and its byte, or its position and text where the
  // group is no byte and was skipped.
  std::vector<std::string> traceLines;
};

// A Druckstring without its trailing blanks, read in groups of 3 characters: a group of 1 to 3
// digits up to 255 (blanks inside it ignored) is that byte; anything else is skipped.
DecodedDruckstring DecodeDruckstring(std::string_view druckstring);

}  // namespace rf::printing
