// The one table of style names.
#include "gui/resources/style_names.h"

#include <array>
#include <utility>

#include "gui/resources/resource.h"

namespace rf::gui::rc {

namespace {

// One row of the table. Both members are compile-time constants, so the whole table can be
// constexpr.
struct StyleName {
  // Views a string literal, which lives as long as the program, so the view cannot dangle.
  std::string_view name;
  // Either a single bit, a combination, or a number within a type field, so not every value can be
  // tested with a plain AND. BS_DEFPUSHBUTTON (1) combined with BS_CHECKBOX (2) gives 3, which is
  // BS_AUTOCHECKBOX; button types have to be compared under kBsTypeMask, static types under
  // kSsTypeMask.
  std::uint32_t value;
};

// The mapping works from name to value only, since values repeat: WS_GROUP and WS_MINIMIZEBOX are
// both 0x00020000, and 0x0001 is ES_CENTER, LBS_NOTIFY or DS_ABSALIGN depending on the window.
// Extended styles share the table with the ordinary ones, and nothing in a row tells them apart.
// Some rows combine others: LBS_STANDARD comes to 0x00A00003, which adds a border and a vertical
// scroll bar to the two list box bits. to_array takes the length from the rows, so a new one needs
// no count changed. RF_CHECKED has no row, in keeping with its separate field in ControlTemplate.
constexpr std::array kStyleNames = std::to_array<StyleName>({
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_POPUP", kWsPopup},
    {"WS_CHILD", kWsChild},
    {"WS_CHILDWINDOW", kWsChild},
    {"WS_VISIBLE", kWsVisible},
    {"WS_DISABLED", kWsDisabled},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", kWsCaption},
    {"WS_BORDER", kWsBorder},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", kWsVScroll},
    {"WS_HSCROLL", kWsHScroll},
    {"WS_SYSMENU", kWsSysMenu},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", kWsGroup},
    {"WS_TABSTOP", kWsTabStop},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"WS_POPUPWINDOW", kWsPopup | kWsBorder | kWsSysMenu},

    {"WS_EX_DLGMODALFRAME", 0x00000001},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004},
    {"WS_EX_TOPMOST", 0x00000008},
    {"WS_EX_TRANSPARENT", 0x00000020},
    {"WS_EX_TOOLWINDOW", 0x00000080},
    {"WS_EX_WINDOWEDGE", 0x00000100},
    {"WS_EX_CLIENTEDGE", 0x00000200},
    {"WS_EX_CONTEXTHELP", 0x00000400},
    {"WS_EX_RIGHT", 0x00001000},
    {"WS_EX_CONTROLPARENT", 0x00010000},
    {"WS_EX_STATICEDGE", 0x00020000},
    {"WS_EX_APPWINDOW", 0x00040000},

    {"ES_LEFT", kEsLeft},
    {"ES_CENTER", kEsCenter},
    {"ES_RIGHT", kEsRight},
    {"ES_MULTILINE", kEsMultiline},
    {"ES_UPPERCASE", kEsUppercase},
    {"ES_LOWERCASE", 0x0010},
    {"ES_PASSWORD", 0x0020},
    {"ES_AUTOVSCROLL", kEsAutoVScroll},
    {"ES_AUTOHSCROLL", kEsAutoHScroll},
    {"ES_NOHIDESEL", 0x0100},
    {"ES_OEMCONVERT", 0x0400},
    {"ES_READONLY", kEsReadOnly},
    {"ES_WANTRETURN", kEsWantReturn},
    {"ES_NUMBER", 0x2000},

    {"BS_PUSHBUTTON", kBsPushButton},
    {"BS_DEFPUSHBUTTON", kBsDefPushButton},
    {"BS_CHECKBOX", kBsCheckBox},
    {"BS_AUTOCHECKBOX", kBsAutoCheckBox},
    {"BS_RADIOBUTTON", kBsRadioButton},
    {"BS_3STATE", kBs3State},
    {"BS_AUTO3STATE", kBsAuto3State},
    {"BS_GROUPBOX", kBsGroupBox},
    {"BS_AUTORADIOBUTTON", kBsAutoRadioButton},
    {"BS_TEXT", 0x0000},
    {"BS_LEFTTEXT", 0x0020},
    {"BS_RIGHTBUTTON", 0x0020},
    {"BS_LEFT", 0x0100},
    {"BS_RIGHT", 0x0200},
    {"BS_CENTER", 0x0300},
    {"BS_TOP", 0x0400},
    {"BS_BOTTOM", 0x0800},
    {"BS_VCENTER", 0x0C00},
    {"BS_PUSHLIKE", 0x1000},
    {"BS_MULTILINE", 0x2000},
    {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"BS_USERBUTTON", 0x0008},
    {"BS_PUSHBOX", kBsPushBox},
    {"BS_OWNERDRAW", 0x000B},
    {"BS_ICON", 0x0040},
    {"BS_BITMAP", 0x0080},

    {"SS_LEFT", kSsLeft},
    {"SS_CENTER", kSsCenter},
    {"SS_RIGHT", kSsRight},
    {"SS_ICON", kSsIcon},
    {"SS_BLACKRECT", 0x0004},
    {"SS_GRAYRECT", 0x0005},
    {"SS_WHITERECT", 0x0006},
    {"SS_BLACKFRAME", 0x0007},
    {"SS_GRAYFRAME", 0x0008},
    {"SS_WHITEFRAME", 0x0009},
    {"SS_SIMPLE", kSsSimple},
    {"SS_LEFTNOWORDWRAP", kSsLeftNoWordWrap},
    {"SS_OWNERDRAW", 0x000D},
    {"SS_BITMAP", 0x000E},
    {"SS_ETCHEDHORZ", 0x0010},
    {"SS_ETCHEDVERT", 0x0011},
    {"SS_ETCHEDFRAME", 0x0012},
    {"SS_NOPREFIX", kSsNoPrefix},
    {"SS_NOTIFY", 0x0100},
    {"SS_CENTERIMAGE", 0x0200},
    {"SS_SUNKEN", 0x1000},

    {"LBS_NOTIFY", kLbsNotify},
    {"LBS_SORT", kLbsSort},
    {"LBS_NOREDRAW", 0x0004},
    {"LBS_MULTIPLESEL", 0x0008},
    {"LBS_HASSTRINGS", 0x0040},
    {"LBS_USETABSTOPS", kLbsUseTabStops},
    {"LBS_NOINTEGRALHEIGHT", kLbsNoIntegralHeight},
    {"LBS_MULTICOLUMN", 0x0200},
    {"LBS_WANTKEYBOARDINPUT", 0x0400},
    {"LBS_EXTENDEDSEL", 0x0800},
    {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_NOSEL", 0x4000},
    {"LBS_STANDARD", kLbsNotify | kLbsSort | kWsVScroll | kWsBorder},

    {"CBS_SIMPLE", 0x0001},
    {"CBS_DROPDOWN", 0x0002},
    {"CBS_DROPDOWNLIST", 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010},
    {"CBS_OWNERDRAWVARIABLE", 0x0020},
    {"CBS_AUTOHSCROLL", 0x0040},
    {"CBS_OEMCONVERT", 0x0080},
    {"CBS_SORT", 0x0100},
    {"CBS_HASSTRINGS", 0x0200},
    {"CBS_NOINTEGRALHEIGHT", 0x0400},
    {"CBS_DISABLENOSCROLL", 0x0800},
    {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},

    {"SBS_HORZ", 0x0000},
    {"SBS_VERT", 0x0001},
    {"SBS_TOPALIGN", 0x0002},
    {"SBS_LEFTALIGN", 0x0002},
    {"SBS_BOTTOMALIGN", 0x0004},
    {"SBS_RIGHTALIGN", 0x0004},
    {"SBS_SIZEBOX", 0x0008},
    {"SBS_SIZEGRIP", 0x0010},

    {"DS_ABSALIGN", 0x0001},
    {"DS_SYSMODAL", 0x0002},
    {"DS_3DLOOK", 0x0004},
    {"DS_FIXEDSYS", 0x0008},
    {"DS_NOFAILCREATE", 0x0010},
    {"DS_LOCALEDIT", 0x0020},
    {"DS_SETFONT", kDsSetFont},
    {"DS_MODALFRAME", kDsModalFrame},
    {"DS_NOIDLEMSG", 0x0100},
    {"DS_SETFOREGROUND", 0x0200},
    {"DS_CONTROL", 0x0400},
    {"DS_CENTER", kDsCenter},
    {"DS_CENTERMOUSE", 0x1000},
    {"DS_CONTEXTHELP", 0x2000},
    {"DS_SHELLFONT", kDsSetFont | 0x0008},
});

}  // namespace

// Looks up one name, not an expression: a text such as "WS_CHILD | WS_VISIBLE" matches no row, so
// the caller splits it and combines the values.
std::optional<std::uint32_t> StyleValue(std::string_view name) {
  // A linear scan, so rows can stand in any order and stay grouped by prefix. If a name were
  // entered twice, the first row would win and the second would have no effect.
  for (const StyleName& entry : kStyleNames) {
    // The comparison is exact, including case: "ws_child" does not match "WS_CHILD", so names have
    // to arrive in upper case and without blanks around them.
    if (entry.name == name) {
      return entry.value;
    }
  }
  // An unknown name must differ from a style of value 0: WS_OVERLAPPED, ES_LEFT and BS_PUSHBUTTON
  // return an optional that holds 0. Callers therefore test has_value(), not the number.
  return std::nullopt;
}

}  // namespace rf::gui::rc
