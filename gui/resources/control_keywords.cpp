// The one table of per-keyword defaults, as the Windows resource compiler writes them into the
// templates (where its reference text differs, the compiler's output wins: radio buttons get no
// WS_TABSTOP, group boxes no WS_GROUP).
#include "gui/resources/control_keywords.h"

#include <array>

#include "gui/resources/ascii.h"
#include "gui/resources/resource.h"

namespace rf::gui::rc {

namespace {

// Answers two lookups for dialog controls from constant tables: a statement keyword gives its
// class, argument form and default style, and a class number gives a class name. Both tables are
// fixed at compile time and nothing here changes them, so the lookups need no set-up and no order
// of calls. The bits in this constant are part of each row's style, so a row spells out only what
// its control adds.
constexpr std::uint32_t kChild = kWsChild | kWsVisible;

// CONTROL leaves the class empty because the statement itself names it. Keywords must stay unique,
// as the search stops at the first match.
constexpr std::array kControlKeywords = std::to_array<ControlKeyword>({
    {"LTEXT", "STATIC", ControlForm::kText, kChild | kSsLeft | kWsGroup},
    {"RTEXT", "STATIC", ControlForm::kText, kChild | kSsRight | kWsGroup},
    {"CTEXT", "STATIC", ControlForm::kText, kChild | kSsCenter | kWsGroup},
    {"ICON", "STATIC", ControlForm::kIcon, kChild | kSsIcon},
    {"EDITTEXT", "EDIT", ControlForm::kNoText, kChild | kEsLeft | kWsBorder | kWsTabStop},
    {"PUSHBUTTON", "BUTTON", ControlForm::kText, kChild | kBsPushButton | kWsTabStop},
    {"DEFPUSHBUTTON", "BUTTON", ControlForm::kText, kChild | kBsDefPushButton | kWsTabStop},
    {"PUSHBOX", "BUTTON", ControlForm::kText, kChild | kBsPushBox | kWsTabStop},
    {"CHECKBOX", "BUTTON", ControlForm::kText, kChild | kBsCheckBox | kWsTabStop},
    {"AUTOCHECKBOX", "BUTTON", ControlForm::kText, kChild | kBsAutoCheckBox | kWsTabStop},
    {"STATE3", "BUTTON", ControlForm::kText, kChild | kBs3State | kWsTabStop},
    {"AUTO3STATE", "BUTTON", ControlForm::kText, kChild | kBsAuto3State | kWsTabStop},
    {"RADIOBUTTON", "BUTTON", ControlForm::kText, kChild | kBsRadioButton},
    {"AUTORADIOBUTTON", "BUTTON", ControlForm::kText, kChild | kBsAutoRadioButton},
    {"GROUPBOX", "BUTTON", ControlForm::kText, kChild | kBsGroupBox},
    {"LISTBOX", "LISTBOX", ControlForm::kNoText, kChild | kLbsNotify | kWsBorder},
    {"COMBOBOX", "COMBOBOX", ControlForm::kNoText, kChild},
    {"SCROLLBAR", "SCROLLBAR", ControlForm::kNoText, kChild},
    {"CONTROL", "", ControlForm::kControl, kChild},
});

// The atoms of the predefined classes, as a template stores them.
constexpr std::array<std::string_view, 6> kPredefinedClasses = {"BUTTON",  "EDIT",      "STATIC",
                                                                "LISTBOX", "SCROLLBAR", "COMBOBOX"};
// The position in the list above plus this base is the class number, so the order of the names
// must not change.
constexpr std::int64_t kFirstPredefinedClass = 0x80;

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const ControlKeyword* FindControlKeyword(std::string_view keyword) {
  for (const ControlKeyword& entry : kControlKeywords) {
    if (EqualsIgnoringCase(entry.keyword, keyword)) {
      return &entry;
    }
  }
  return nullptr;
}

// A number outside the list is not an error as long as it fits 16 bits: 0x81 gives index 1 and
// "EDIT", while 0x86 gives index 6, past the end, and becomes "#134".
std::optional<std::string> NumberedControlClass(std::int64_t number) {
  if (number < 0 || number > 0xFFFF) {
    return std::nullopt;
  }
  // Signed arithmetic lets numbers below the base come out negative and fail the range test
  // instead of wrapping.
  const std::int64_t index = number - kFirstPredefinedClass;
  if (index >= 0 && index < static_cast<std::int64_t>(kPredefinedClasses.size())) {
    return std::string(kPredefinedClasses[static_cast<std::size_t>(index)]);
  }
  return "#" + std::to_string(number);
}

}  // namespace rf::gui::rc
