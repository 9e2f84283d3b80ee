// The control statements of a dialog and what each one implies: its window class, whether it
// takes a text, and its default style.
#pragma once

#include <cstdint>
#include <string_view>

namespace rf::gui::rc {

struct ControlKeyword {
  std::string_view keyword;    // "EDITTEXT"
  std::string_view className;  // "EDIT"; empty for CONTROL, which names its class
  bool hasText;                // EDITTEXT and LISTBOX take none
  std::uint32_t defaultStyle;  // WS_CHILD | WS_VISIBLE included
};

// The statement of that name, compared without case, or nullptr.
const ControlKeyword* FindControlKeyword(std::string_view keyword);

// Whether a class is one we show: BUTTON, EDIT, STATIC or LISTBOX, compared without case.
bool IsKnownControlClass(std::string_view class_name);

}  // namespace rf::gui::rc
