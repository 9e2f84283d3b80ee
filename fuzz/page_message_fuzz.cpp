// The check of what the page sends to the web display: any bytes give one input or a reason
// for the refusal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "gui/web/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto message = rf::gui::web::ParsePageMessage(rf::fuzz::AsText(data, size), why);
  rf::fuzz::Require(message.has_value() || !why.empty(), "a refusal says why");
  return 0;
}
