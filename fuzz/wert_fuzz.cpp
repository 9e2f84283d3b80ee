// WertAusText on any text a person can type into a price field; an amount it reads comes back
// unchanged through the dialogs' text of it.
#include <cstddef>
#include <cstdint>

#include "common/amount.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::int64_t wert = rf::WertAusText(rf::fuzz::AsText(data, size));
  // Far beyond any price, where the whole units saturate, the text cannot say the amount.
  constexpr std::int64_t kShown = 1'000'000'000'000'000;
  if (wert > -kShown && wert < kShown)
    rf::fuzz::Require(rf::WertAusText(rf::WertAlsText(wert)) == wert,
                      "an amount reads back from its text");
  return 0;
}
