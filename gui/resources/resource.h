// The parsed form of a resource file: dialog templates and menus as the RC text declares them,
// with every keyword default already applied. Texts are UTF-8, as in the file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rf::gui::rc {

// Window and control styles, with the values of the Windows headers.
inline constexpr std::uint32_t kWsChild = 0x40000000, kWsVisible = 0x10000000,
                               kWsDisabled = 0x08000000, kWsBorder = 0x00800000,
                               kWsCaption = 0x00C00000, kWsSysMenu = 0x00080000,
                               kWsPopup = 0x80000000, kWsVScroll = 0x00200000,
                               kWsHScroll = 0x00100000, kWsGroup = 0x00020000,
                               kWsTabStop = 0x00010000;
inline constexpr std::uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsCheckBox = 0x2,
                               kBsAutoCheckBox = 0x3, kBsRadioButton = 0x4, kBs3State = 0x5,
                               kBsAuto3State = 0x6, kBsGroupBox = 0x7, kBsAutoRadioButton = 0x9,
                               kBsPushBox = 0xA, kBsTypeMask = 0xF;
inline constexpr std::uint32_t kEsLeft = 0x0, kEsCenter = 0x1, kEsRight = 0x2, kEsMultiline = 0x4,
                               kEsUppercase = 0x8, kEsAutoVScroll = 0x40, kEsAutoHScroll = 0x80,
                               kEsReadOnly = 0x800, kEsWantReturn = 0x1000;
inline constexpr std::uint32_t kSsLeft = 0x0, kSsCenter = 0x1, kSsRight = 0x2, kSsIcon = 0x3,
                               kSsSimple = 0xB, kSsLeftNoWordWrap = 0xC, kSsTypeMask = 0x1F,
                               kSsNoPrefix = 0x80;
inline constexpr std::uint32_t kLbsNotify = 0x1, kLbsSort = 0x2, kLbsNoIntegralHeight = 0x100,
                               kLbsUseTabStops = 0x80;
inline constexpr std::uint32_t kDsModalFrame = 0x80, kDsSetFont = 0x40, kDsCenter = 0x800;

struct ControlTemplate {
  std::string keyword;  // the statement, upper-cased: "EDITTEXT", "CONTROL", ...
  // Upper-cased: "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX", a class of
  // its own ("MYCLASS"), or "#134" for a numeric class beyond the predefined 0x80 to 0x85.
  std::string className;
  std::string text;  // empty when the file gives a number (an icon's resource) instead
  int id = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t style = 0;  // the keyword's defaults combined with the written style
  std::uint32_t exStyle = 0;
  // RF_CHECKED is ours: a check box or radio button written with it starts checked. Windows
  // leaves that to the program, but our dialogs take their first check state from the
  // resource. It is kept apart from `style`, so that no style number can check a button.
  bool checked = false;
  int line = 0;  // where it is written, for messages
};

struct DialogTemplate {
  std::string name;       // a numeric resource is named "#101"
  bool extended = false;  // DIALOGEX
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::string caption;
  int fontSize = 8;
  std::string fontFace;  // empty = the display's default face
  std::string menu;  // the name of a MENU resource of the same file ("#104" if numeric), or empty
  std::vector<ControlTemplate> controls;  // in the order written, which is the tab order
  int line = 0;

  // The control with that identifier, or nullptr. Labels carry -1 and are never found.
  const ControlTemplate* Control(int id) const;
};

// Whether a FONT face is one of the fixed-pitch faces of Windows (Courier, Courier New,
// Lucida Console, Consolas, Fixedsys, Terminal), compared without case. A dialog whose list box
// shows record lines names such a face, so that the lines' columns stay aligned; every control
// of a dialog is drawn in the dialog's font.
bool IsFixedPitchFace(std::string_view face);

struct MenuItemTemplate {
  std::string text;
  int id = 0;
  bool separator = false;
  std::vector<MenuItemTemplate> items;  // a POPUP's items
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuItemTemplate> items;
};

struct ResourceFile {
  std::string fileName;
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<std::string> warnings;  // tolerated quirks, each "FILE:LINE:COL: warning: text"

  // Names compare without case; "#101" finds the resource numbered 101, leading zeros or not.
  const DialogTemplate* Dialog(std::string_view name) const;
  const MenuTemplate* Menu(std::string_view name) const;
};

// A file that cannot load. what() is the whole message: "FILE:LINE:COL: error: text", then the
// line indented by four blanks, then a "^" under the column; a file that cannot be read is
// "FILE: error: cannot read the file".
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses RC text; `file_name` is used in messages. Identifiers are numbers; -1 marks a control
// that has none (a label). A control identifier is unique within its dialog.
ResourceFile ParseResources(std::string_view text, std::string_view file_name);
// Reads and parses a file; a file that cannot be read is a ParseError naming it.
ResourceFile LoadResources(const std::string& path);

}  // namespace rf::gui::rc
