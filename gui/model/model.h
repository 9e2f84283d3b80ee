// The model of everything the service shows: the application window, child windows with their
// pictures, the main window, the dialogs stacked above it, every control's state and the event
// queue. The model owns the truth and the Windows semantics (radio groups with their Tab and
// arrow keys, the default button, Enter, Tab, list notifications); a display only renders it and
// reports what a person did, as an Input. Texts are CP437. Positions are in dialog units, as the
// resources give them.
//
// Every change bumps a revision, so a display can find what changed since it last looked
// without the model knowing what a display is.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "gui/resources/resource.h"
#include "gui/service.h"

namespace rf::gui {

enum class ControlKind {
  kStatic,       // LTEXT, RTEXT, CTEXT, CONTROL "STATIC" with a text style
  kEdit,         // EDITTEXT, CONTROL "EDIT"
  kPushButton,   // PUSHBUTTON, DEFPUSHBUTTON (isDefault), PUSHBOX, CONTROL "BUTTON" BS_PUSHBUTTON
  kCheckBox,     // CHECKBOX, AUTOCHECKBOX, STATE3, AUTO3STATE
  kRadioButton,  // RADIOBUTTON, AUTORADIOBUTTON
  kGroupBox,     // GROUPBOX; also, without a text, a plain frame for ICON, COMBOBOX, SCROLLBAR
                 // and any class we have no widget for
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
  // Edits: the selection runs from `anchor` to `caret` (equal: no selection, only the caret),
  // positions in `text`; `textLimit` is the most characters a person may give it (0: any).
  std::size_t anchor = 0;
  std::size_t caret = 0;
  std::size_t textLimit = 0;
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
  std::string caption;             // CP437, as the application gave it
  std::string directory;           // CP437, absolute
  std::string filter;              // the pattern files are listed by, such as "*.DB"
  std::vector<FileEntry> entries;  // ".." first when there is a parent, then directories, files
  std::string name;                // the name field
  std::string error;               // CP437, a complaint shown to the person ("" = none)
  std::uint64_t revision = 0;
};

// What a person did, reported by a display. Window 0 means the top window.
struct Input {
  enum class Kind {
    kType,         // replace the text of edit `id` with `text` (CP437); its selection becomes
                   // `anchor` to `caret` when the display gives them, else the caret ends it
    kChars,        // `text` typed at the caret of the focused control, as a keyboard does
    kAccessKey,    // Alt with the letter `text` in the top window
    kClick,        // push, check or radio button `id`
    kKey,          // `key` (kVk... of service.h) in the top window, with `shift` held or not
    kSelect,       // list `id`, line `index` (-1 clears the selection)
    kDoubleClick,  // list `id`, line `index`
    kMenu,         // menu command `id` of the main window
    kClose,        // the close box of `window`
    kFocus,        // the person moved the focus to control `id`
    kFileOpen,     // file dialog: enter the directory entry `text`
    kFileName,     // file dialog: the name field becomes `text`
    kFileChoose,   // file dialog: OK with the name field (relative to the directory, or absolute);
                   // a non-empty `text` replaces the name field first
    kFileCancel,   // file dialog: cancel
  };
  Kind kind = Kind::kClick;
  Handle window = 0;
  int id = 0;
  int index = 0;
  std::int16_t key = 0;
  std::string text;
  // kKey: Shift is held. Tab walks the tab stops backwards with it, and the caret keys of an
  // edit extend its selection; every other key means the same with or without it.
  bool shift = false;
  // kType: the selection the display shows after the change, or nullopt.
  std::optional<std::size_t> anchor = std::nullopt;
  std::optional<std::size_t> caret = std::nullopt;
};

// An event waiting in the queue, as GetEvent hands it out.
struct QueuedEvent {
  Handle window = 0;
  std::int16_t message = 0;
  std::int16_t wParam = 0;
  std::int16_t keyWord1 = 0;
  std::int16_t keyWord2 = 0;
  std::string text;  // CP437: the text of the control or menu item that posted it
};

// The read side is what displays use; the write side is driven by the service on the
// application's thread. A call with a handle the model does not know throws ServiceError.
class Model {
 public:
  Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  const std::string& appTitle() const { return appTitle_; }
  // Bottom to top; the last is the top window, the one input goes to.
  const std::vector<Window>& windows() const { return windows_; }
  const Window* window(Handle handle) const;
  const Bitmap* bitmap(Handle handle) const;
  const std::optional<FileDialog>& fileDialog() const { return fileDialog_; }
  // Bumped by every change anywhere in the model; every other revision takes its value.
  std::uint64_t revision() const { return revision_; }

  // --- further reads ---
  Handle appWindow() const { return appWindow_; }
  const Window* topWindow() const;
  // The control with this handle and the window that holds it, or nullptr.
  const Control* control(Handle handle, const Window** owner = nullptr) const;
  // The first control of the window with this identifier, or nullptr.
  static const Control* FindControl(const Window& window, int id);
  // The control with the focus, or the focused window when no control has it; 0 = none.
  Handle focus() const;
  // Why the person cannot do this now (a control the top window lacks, a disabled button, an
  // edit that is read-only, a menu under a dialog ...), or nullopt when it can be done.
  std::optional<std::string> Check(const Input& input) const;

  // --- handles: one space for windows, controls, modules and pictures ---
  Handle NewHandle();
  void ReleaseHandle(Handle handle);

  // --- windows ---
  Handle CreateAppWindow(std::string title);
  void SetAppTitle(std::string title);
  Handle AddChildWindow(std::uint32_t style, std::string text, Rect rect);
  // A main window (shown under the dialogs) or a dialog (shown on top) made from a resource;
  // the menu may be null. The window gets the focus.
  Handle AddResourceWindow(WindowKind kind, std::string_view name, const rc::DialogTemplate* dialog,
                           const rc::MenuTemplate* menu);
  // Destroys a window and its controls; the focus goes back to the new top window.
  void DestroyWindow(Handle window);
  bool IsWindow(Handle handle) const { return window(handle) != nullptr; }
  void SetFocus(Handle window_or_control);

  // --- texts, buttons, lists ---
  // A window's caption or a control's text. An edit whose whole text was selected keeps the
  // whole new text selected; otherwise its caret goes to the end.
  void SetText(Handle window_or_control, std::string text);
  // The most characters a person may type into an edit (0: any); its text as it is stays.
  void LimitText(Handle edit, std::size_t limit);
  const std::string& Text(Handle window_or_control) const;
  void SetCheck(Handle button, int state);
  int CheckState(Handle button) const;
  int ListAdd(Handle list, std::string text);
  void ListReset(Handle list);
  // State 1 selects `index` (an index out of range clears the selection); state 0 clears the
  // selection when it is `index` or `index` is -1.
  void ListSetSel(Handle list, int index, int state);
  int ListSelection(Handle list) const;
  // The line, or nullptr when the index is out of range.
  const std::string* ListLine(Handle list, int index) const;

  // --- pictures ---
  Handle AddBitmap(int width, int height, std::string file_bytes);
  void DrawPicture(Handle window, Handle picture, Rect rect);

  // --- the file dialog ---
  void OpenFileDialog(FileDialog dialog);
  void UpdateFileDialog(FileDialog dialog);
  void CloseFileDialog();

  // --- input and events ---
  // Plays what a person did with Windows semantics; input that Check refuses is dropped.
  void Apply(const Input& input);
  bool HasEvents() const { return !queue_.empty(); }
  std::optional<QueuedEvent> TakeEvent();

 private:
  Window* MutableWindow(Handle handle);
  Control* MutableControl(Handle handle, Window** owner = nullptr);
  Control& ControlOfKind(Handle handle, std::initializer_list<ControlKind> kinds, const char* what);
  const Control& ControlOfKind(Handle handle, std::initializer_list<ControlKind> kinds,
                               const char* what) const;
  void Touch(Window& window) { window.revision = ++revision_; }
  void Touch(Control& control) { control.revision = ++revision_; }
  void Post(const Window& window, std::int16_t message, std::int16_t wParam, std::int16_t key_word1,
            std::int16_t key_word2, std::string text);
  void FocusControl(Window& window, Handle control);
  // The focus reached by the keyboard (Tab, an access key, a dialog's first focus): an edit's
  // whole text is selected, so typing replaces it.
  void FocusByKeyboard(Window& window, Handle control);
  // typing.cpp: the edit, list and access-key side of the keyboard.
  void TypeText(Control& edit, const std::string& text, const Input& input);
  void TypeChars(Window& window, std::string_view chars);
  void ReplaceSelection(Control& edit, std::string_view with);
  bool MoveCaret(Control& edit, std::int16_t key, bool shift);
  void JumpToLetter(Window& window, Control& list, char letter);
  bool PressAccessKey(Window& window, char letter);
  void Click(Window& window, Control& control);
  void PressKey(Window& window, const Input& input);
  // The tab stop Tab (or Shift+Tab when `backwards`) reaches from the window's focus, or 0 when
  // the window has none. A radio group is one stop, entered at its checked button.
  static Handle NextTabStop(const Window& window, bool backwards);
  // Arrow keys on a radio button: the focus moves to the group's next (or previous) button,
  // which is then clicked. False when the focus is not on a radio button.
  bool MoveInRadioGroup(Window& window, int step);

  std::string appTitle_;
  Handle appWindow_ = 0;
  std::vector<Window> windows_;
  std::vector<Bitmap> bitmaps_;
  std::optional<FileDialog> fileDialog_;
  std::deque<QueuedEvent> queue_;
  Handle focusWindow_ = 0;
  std::vector<bool> used_ = std::vector<bool>(65536, false);
  Handle lastHandle_ = 0;
  std::uint64_t revision_ = 0;
};

// An edit a person can type into now: not read-only, shown and enabled.
bool TakesText(const Control& c);
// The letter a label or button text marks with "&" as its access key, upper-cased; "&&" is a
// plain "&". Edits, lists and texts with SS_NOPREFIX have none.
std::optional<char> AccessKeyOf(const Control& c);
// The first control of the window with the access key `letter` (any case) that Alt with it
// reaches: shown, and enabled when it is a button; nullptr when none.
const Control* ControlWithAccessKey(const Window& window, char letter);

// Describes a control's kind in messages and dumps: "edit", "button", "list box" ...
const char* KindName(ControlKind kind);
// The same with its article, for sentences: "an edit", "a list box".
std::string KindWithArticle(ControlKind kind);

}  // namespace rf::gui
