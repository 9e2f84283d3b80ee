// The control statements of a dialog and what each one implies: its window class, the form of
// its argument list, and its default style.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rf::gui::rc {

// How a statement's arguments run; each form may end in ", style [, exstyle [, helpid]]".
enum class ControlForm {
  kText,     // KEYWORD text, id, x, y, w, h
  kNoText,   // KEYWORD id, x, y, w, h
  kIcon,     // ICON text, id, x, y [, w, h]
  kControl,  // CONTROL text, id, class, style, x, y, w, h (the style is not optional)
};

struct ControlKeyword {
  std::string_view keyword;    // "EDITTEXT"
  std::string_view className;  // "EDIT"; empty for CONTROL, which names its class
  ControlForm form;
  std::uint32_t defaultStyle;  // WS_CHILD | WS_VISIBLE included
};

// The statement of that name, compared without case, or nullptr.
const ControlKeyword* FindControlKeyword(std::string_view keyword);

// The class a CONTROL statement names by a number: the predefined classes 0x80 to 0x85 by
// their names ("BUTTON" ... "COMBOBOX"), any other number as "#134"; nullopt beyond 16 bits.
std::optional<std::string> NumberedControlClass(std::int64_t number);

}  // namespace rf::gui::rc
