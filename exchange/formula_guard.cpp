// The formula guard, both ways.
#include "exchange/formula_guard.h"

namespace rf::exchange {

namespace {

// Skips leading apostrophes and tests the character after them, so one apostrophe comes off just
// where a guard would have put it: "'=1" reads back as "=1", "'abc" stays.
bool StartsFormula(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

bool NeedsFormulaGuard(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos && StartsFormula(text[first]);
}

std::string_view WithoutFormulaGuard(std::string_view text) {
  if (text.starts_with('\'') && NeedsFormulaGuard(text.substr(1)))
    return text.substr(1);
  return text;
}

}  // namespace rf::exchange
