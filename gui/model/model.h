// The model of everything the service shows: the application window, child windows with their
// pictures, the main window, the dialogs stacked above it, every control's state and the event
// queue. The model owns the truth and the Windows semantics (radio groups, the default button,
// Enter, Tab, list notifications); a display only renders it and reports what a person did, as
// an Input. Texts are CP437. Positions are in dialog units, as the resources give them.
//
// Every change bumps a revision, so a display can find what changed since it last looked
// without the model knowing what a display is.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "gui/service.h"

namespace rf::gui {

enum class ControlKind {
  kStatic,      // LTEXT, RTEXT, CTEXT, CONTROL "STATIC"
  kEdit,        // EDITTEXT, CONTROL "EDIT"
  kPushButton,  // PUSHBUTTON, DEFPUSHBUTTON (isDefault), CONTROL "BUTTON" BS_PUSHBUTTON
  kCheckBox,    // CHECKBOX, AUTOCHECKBOX
  kRadioButton, // RADIOBUTTON, AUTORADIOBUTTON
  kGroupBox,
  kListBox,
};

enum class TextAlign { kLeft, kCenter, kRight };

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Control {
  Handle handle = 0;
  int id = 0;
  ControlKind kind = ControlKind::kStatic;
  std::uint32_t style = 0;
  Rect rect;
  std::string text;  // CP437
  int check = 0;     // check boxes and radio buttons
  bool isDefault = false;
  bool autoCheck = false;
  bool readOnly = false;
  bool multiline = false;
  bool tabStop = false;
  bool group = false;  // WS_GROUP: starts a radio group and a tab group
  bool visible = true;
  bool disabled = false;
  TextAlign align = TextAlign::kLeft;
  // List boxes: lines in insertion order, one selection (-1 = none).
  std::vector<std::string> lines;
  int selection = -1;
  // Bumped by every change of this control; `linesReset` is the revision of the last ListReset,
  // so lines added after it can be sent alone.
  std::uint64_t revision = 0;
  std::uint64_t linesReset = 0;
};

struct MenuItem {
  std::string text;  // CP437, "&" marks the access key, "\t" separates the shortcut text
  int id = 0;
  bool separator = false;
  std::vector<MenuItem> items;  // a POPUP
};

struct Font {
  int pointSize = 8;
  std::string face;  // CP437; empty = the display's default
};

enum class WindowKind {
  kChild,   // CreateChildWindow, with an optional picture
  kMain,    // CreateResourceWindow, with its menu
  kDialog,  // CreateDialogByName, modal above everything else
};

struct Window {
  Handle handle = 0;
  WindowKind kind = WindowKind::kChild;
  std::string resourceName;  // empty for child windows
  std::string caption;       // CP437
  Rect rect;                 // dialog units; child windows in pixels of the app window
  std::uint32_t style = 0;
  Font font;
  std::vector<MenuItem> menu;
  std::vector<Control> controls;  // resource order
  Handle focus = 0;               // the focused control, 0 = the window itself
  // Child windows: the picture drawn into it.
  Handle picture = 0;
  Rect pictureRect;
  std::uint64_t revision = 0;  // bumped by changes of the window itself, not of its controls
};

struct Bitmap {
  Handle handle = 0;
  int width = 0;
  int height = 0;
  std::string fileBytes;  // the BMP file as read, for displays to show
};

struct FileEntry {
  std::string name;  // CP437
  bool isDirectory = false;
};

// The open file dialog, while OpenFileDialog or SaveFileDialog waits for the person.
struct FileDialog {
  bool save = false;
  std::string caption;    // CP437, as the application gave it
  std::string directory;  // CP437, absolute
  std::vector<FileEntry> entries;  // ".." first when there is a parent, then directories, files
  std::string name;       // the name field
  std::string error;      // CP437, a complaint shown to the person ("" = none)
  std::uint64_t revision = 0;
};

// What a person did, reported by a display. Window 0 means the top window.
struct Input {
  enum class Kind {
    kType,         // replace the text of edit `id` with `text` (CP437)
    kClick,        // push, check or radio button `id`
    kKey,          // `key` (kVk... of service.h) in the top window
    kSelect,       // list `id`, line `index` (-1 clears the selection)
    kDoubleClick,  // list `id`, line `index`
    kMenu,         // menu command `id` of the main window
    kClose,        // the close box of `window`
    kFocus,        // the person moved the focus to control `id`
    kFileOpen,     // file dialog: enter the directory entry `text`
    kFileName,     // file dialog: the name field becomes `text`
    kFileChoose,   // file dialog: OK with the name field (relative to the directory, or absolute)
    kFileCancel,   // file dialog: cancel
  };
  Kind kind = Kind::kClick;
  Handle window = 0;
  int id = 0;
  int index = 0;
  std::int16_t key = 0;
  std::string text;
};

// The read side that displays use. The service (gui/service.cpp) drives the write side.
class Model {
 public:
  const std::string& appTitle() const;
  // Bottom to top; the last is the top window, the one input goes to.
  const std::vector<Window>& windows() const;
  const Window* window(Handle handle) const;
  const Bitmap* bitmap(Handle handle) const;
  const std::optional<FileDialog>& fileDialog() const;
  // Bumped by every change anywhere in the model.
  std::uint64_t revision() const;

  // The write side follows below (added with the service).
};

}  // namespace rf::gui
