// The one table of per-keyword defaults, as the Windows resource compiler documents them.
#include "gui/resources/control_keywords.h"

#include <array>

#include "gui/resources/ascii.h"
#include "gui/resources/resource.h"

namespace rf::gui::rc {

namespace {

constexpr std::uint32_t kChild = kWsChild | kWsVisible;

constexpr std::array kControlKeywords = std::to_array<ControlKeyword>({
    {"LTEXT", "STATIC", true, kChild | kSsLeft | kWsGroup},
    {"RTEXT", "STATIC", true, kChild | kSsRight | kWsGroup},
    {"CTEXT", "STATIC", true, kChild | kSsCenter | kWsGroup},
    {"EDITTEXT", "EDIT", false, kChild | kEsLeft | kWsBorder | kWsTabStop},
    {"PUSHBUTTON", "BUTTON", true, kChild | kBsPushButton | kWsTabStop},
    {"DEFPUSHBUTTON", "BUTTON", true, kChild | kBsDefPushButton | kWsTabStop},
    {"CHECKBOX", "BUTTON", true, kChild | kBsCheckBox | kWsTabStop},
    {"AUTOCHECKBOX", "BUTTON", true, kChild | kBsAutoCheckBox | kWsTabStop},
    {"RADIOBUTTON", "BUTTON", true, kChild | kBsRadioButton | kWsTabStop},
    {"AUTORADIOBUTTON", "BUTTON", true, kChild | kBsAutoRadioButton | kWsTabStop},
    {"GROUPBOX", "BUTTON", true, kChild | kBsGroupBox},
    {"LISTBOX", "LISTBOX", false, kChild | kLbsNotify | kWsBorder},
    {"CONTROL", "", true, kChild},
});

constexpr std::array<std::string_view, 4> kKnownClasses = {"BUTTON", "EDIT", "STATIC", "LISTBOX"};

}  // namespace

const ControlKeyword* FindControlKeyword(std::string_view keyword) {
  for (const ControlKeyword& entry : kControlKeywords) {
    if (EqualsIgnoringCase(entry.keyword, keyword)) {
      return &entry;
    }
  }
  return nullptr;
}

bool IsKnownControlClass(std::string_view class_name) {
  for (std::string_view known : kKnownClasses) {
    if (EqualsIgnoringCase(known, class_name)) {
      return true;
    }
  }
  return false;
}

}  // namespace rf::gui::rc
