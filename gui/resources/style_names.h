// The style names a resource file may write (WS_, WS_EX_, ES_, BS_, SS_, LBS_, CBS_, SBS_, DS_),
// with the values of the Windows headers. Our own RF_CHECKED is no style; the parser reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rf::gui::rc {

// The value of a style name; names are case-sensitive, as the header macros are.
std::optional<std::uint32_t> StyleValue(std::string_view name);

}  // namespace rf::gui::rc
