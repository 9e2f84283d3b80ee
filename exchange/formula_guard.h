// The apostrophe that keeps a spreadsheet from running a text as a formula: a text that begins
// with "=", "+", "-", "@", a tab or CR gets one in front. A text that begins with apostrophes
// before such a character gets one more, so that reading takes exactly one away again.
#pragma once

#include <string>
#include <string_view>

namespace rf::exchange {

// Whether `text` gets the apostrophe.
bool NeedsFormulaGuard(std::string_view text);

// `text` with the apostrophe a guarded file put in front of it taken away again; any other
// text as it is.
std::string_view WithoutFormulaGuard(std::string_view text);

}  // namespace rf::exchange
