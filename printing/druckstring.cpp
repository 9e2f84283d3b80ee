// The decoding of a Druckstring, three characters a byte.
#include "printing/druckstring.h"

#include <optional>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::printing {

namespace {

constexpr std::size_t kGroupWidth = 3;

// The byte a group stands for: its digits with the blanks between them left out.
std::optional<unsigned char> GroupByte(std::string_view group) {
  int value = 0;
  int digits = 0;
  for (const char c : group) {
    if (c == ' ')
      continue;
    if (c < '0' || c > '9')
      return std::nullopt;
    value = value * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0 || value > 255)
    return std::nullopt;
  return static_cast<unsigned char>(value);
}

}  // namespace

DecodedDruckstring DecodeDruckstring(std::string_view druckstring) {
  const std::string_view digits = TrimTrailingBlanks(druckstring);
  DecodedDruckstring decoded;
  for (std::size_t at = 0; at < digits.size(); at += kGroupWidth) {
    const std::string_view group = digits.substr(at, kGroupWidth);
    const int position = static_cast<int>(at + 1);
    if (const auto byte = GroupByte(group)) {
      decoded.Drucksequenz += static_cast<char>(*byte);
      decoded.traceLines.push_back(DecimalText(position) + DecimalText(*byte));
    } else {
      // A sequence with a wrong byte in it could set the printer to anything; leaving the
      // group out keeps the rest of it, and the trace shows what was left out.
      decoded.traceLines.push_back(DecimalText(position) + " übersprungen: <"_cp +
                                   std::string(group) + ">");
    }
  }
  return decoded;
}

}  // namespace rf::printing
