// The model's state and its write side: handles, windows made from resources, control texts,
// checks and list lines, pictures and the file dialog. Windows semantics of input live in
// input.cpp.
#include "gui/model/model.h"

#include <algorithm>
#include <utility>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::gui {
namespace {

// Holds the state of a simulated Windows desktop: windows with their controls, pictures, at most
// one file dialog and a queue of events for the program. Windows, controls and pictures draw their
// handles from one pool, and most calls find their target by handle and throw ServiceError when it
// is missing or of the wrong kind. The order of windows_ is the stacking order, with the last
// entry on top and the one that receives input. Focus has two levels: focusWindow_ names a window,
// and each window remembers its own focused control. Post appends events and TakeEvent removes
// them from the front, while changes are marked through Touch or revision_.
std::string HandleText(Handle handle) {
  return std::to_string(handle);
}

// A control of a class or type we have no widget for (a combo box, a scroll bar, an icon, a
// class of the program's own) is shown as a plain frame: a group box without a text.
ControlKind KindOf(const rc::ControlTemplate& t) {
  // Compared in upper case, so Edit and EDIT name the same class.
  const std::string name = UpperCase(t.className);
  if (name == "EDIT")
    return ControlKind::kEdit;
  if (name == "LISTBOX")
    return ControlKind::kListBox;
  if (name == "STATIC") {
    // Only the text styles become a static; others, such as icons and drawn frames, take the
    // default and end as a frame.
    switch (t.style & rc::kSsTypeMask) {
      case rc::kSsLeft:
      case rc::kSsCenter:
      case rc::kSsRight:
      case rc::kSsSimple:
      case rc::kSsLeftNoWordWrap:
        return ControlKind::kStatic;
      default:
        return ControlKind::kGroupBox;
    }
  }
  if (name == "BUTTON") {
    // The masked bits hold one number, not separate flags, so they are compared whole. Types not
    // listed, among them the default push button, count as push buttons.
    switch (t.style & rc::kBsTypeMask) {
      case rc::kBsCheckBox:
      case rc::kBsAutoCheckBox:
      case rc::kBs3State:
      case rc::kBsAuto3State:
        return ControlKind::kCheckBox;
      case rc::kBsRadioButton:
      case rc::kBsAutoRadioButton:
        return ControlKind::kRadioButton;
      case rc::kBsGroupBox:
        return ControlKind::kGroupBox;
      default:
        return ControlKind::kPushButton;
    }
  }
  return ControlKind::kGroupBox;
}

bool IsGroupBox(const rc::ControlTemplate& t) {
  return UpperCase(t.className) == "BUTTON" && (t.style & rc::kBsTypeMask) == rc::kBsGroupBox;
}

// Leaves the handle and revision to AddResourceWindow, which gives them out as it adds the control
// to its window.
Control ControlFrom(const rc::ControlTemplate& t) {
  Control c;
  c.id = t.id;
  c.kind = KindOf(t);
  c.style = t.style;
  c.rect = {t.x, t.y, t.w, t.h};
  c.text = Utf8ToCp437(t.text);
  c.check = t.checked ? 1 : 0;
  // These bits mean a button type only on a button; on an edit the same bits hold, among others,
  // the alignment. That is why each use below tests the kind first.
  const std::uint32_t type = t.style & rc::kBsTypeMask;
  c.isDefault = c.kind == ControlKind::kPushButton && type == rc::kBsDefPushButton;
  // Decides whether Click changes the check by itself. For other boxes and buttons a click only
  // posts the identifier, and the check stays until SetCheck is called.
  c.autoCheck = (c.kind == ControlKind::kCheckBox &&
                 (type == rc::kBsAutoCheckBox || type == rc::kBsAuto3State)) ||
                (c.kind == ControlKind::kRadioButton && type == rc::kBsAutoRadioButton);
  c.readOnly = c.kind == ControlKind::kEdit && (t.style & rc::kEsReadOnly) != 0;
  c.multiline = c.kind == ControlKind::kEdit && (t.style & rc::kEsMultiline) != 0;
  // A frame takes no focus, so a WS_TABSTOP on it (a combo box has one) is no stop.
  c.tabStop = (t.style & rc::kWsTabStop) != 0 && c.kind != ControlKind::kGroupBox;
  c.group = (t.style & rc::kWsGroup) != 0;
  c.visible = (t.style & rc::kWsVisible) != 0;
  c.disabled = (t.style & rc::kWsDisabled) != 0;
  // Edits and statics share the alignment bits: 1 centred, 2 right.
  if (c.kind == ControlKind::kEdit || c.kind == ControlKind::kStatic) {
    // SS_SIMPLE is 11 and leaves 3 here, SS_LEFTNOWORDWRAP is 12 and leaves 0; both therefore end
    // up left-aligned.
    const std::uint32_t align = t.style & 0x3;
    c.align = align == 1 ? TextAlign::kCenter : align == 2 ? TextAlign::kRight : TextAlign::kLeft;
  }
  // An edit's resource text is not shown, nor is the text of a frame that stands in for a
  // control we cannot show.
  if (c.kind == ControlKind::kEdit || (c.kind == ControlKind::kGroupBox && !IsGroupBox(t)))
    c.text.clear();
  return c;
}

// Calls itself for submenus, so the result has the template's nesting, and MenuCommand can walk it
// the same way.
MenuItem MenuItemFrom(const rc::MenuItemTemplate& t) {
  MenuItem item{Utf8ToCp437(t.text), t.id, t.separator, {}};
  for (const auto& sub : t.items)
    item.items.push_back(MenuItemFrom(sub));
  return item;
}

}  // namespace

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStatic:
      return "text";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kPushButton:
      return "button";
    case ControlKind::kCheckBox:
      return "check box";
    case ControlKind::kRadioButton:
      return "radio button";
    case ControlKind::kGroupBox:
      return "group box";
    case ControlKind::kListBox:
      return "list box";
  }
  return "control";
}

// Edit is the only name in KindName that starts with a vowel; another such name would have to be
// added to this test.
std::string KindWithArticle(ControlKind kind) {
  return std::string(kind == ControlKind::kEdit ? "an " : "a ") + KindName(kind);
}

// Returns null for a handle that belongs to a control, a picture or the application window, which
// SetText and SetFocus use to tell them apart. The pointer leads into windows_, so do not keep it
// across a call that adds or destroys a window.
const Window* Model::window(Handle handle) const {
  for (const auto& w : windows_) {
    if (w.handle == handle)
      return &w;
  }
  return nullptr;
}

// The search exists once, in the const lookup. Casting the const away is legal because this member
// runs on a non-const model.
Window* Model::MutableWindow(Handle handle) {
  return const_cast<Window*>(std::as_const(*this).window(handle));
}

const Bitmap* Model::bitmap(Handle handle) const {
  for (const auto& b : bitmaps_) {
    if (b.handle == handle)
      return &b;
  }
  return nullptr;
}

const Window* Model::topWindow() const {
  return windows_.empty() ? nullptr : &windows_.back();
}

// Searches every window, not just the top one. `owner` is written only on a match, so a caller
// must initialise it; 0 is the value for no control and is turned away first.
const Control* Model::control(Handle handle, const Window** owner) const {
  if (handle == 0)
    return nullptr;
  for (const auto& w : windows_) {
    for (const auto& c : w.controls) {
      if (c.handle == handle) {
        if (owner != nullptr)
          *owner = &w;
        return &c;
      }
    }
  }
  return nullptr;
}

// Unlike the const lookup, this sets `owner` to null when nothing is found.
Control* Model::MutableControl(Handle handle, Window** owner) {
  const Window* found = nullptr;
  auto* c = const_cast<Control*>(std::as_const(*this).control(handle, &found));
  if (owner != nullptr)
    *owner = const_cast<Window*>(found);
  return c;
}

// Identifiers are not checked for duplicates: the first control in resource order wins, and a
// later one with the same identifier can be reached only by its handle.
const Control* Model::FindControl(const Window& window, int id) {
  for (const auto& c : window.controls) {
    if (c.id == id)
      return &c;
  }
  return nullptr;
}

// The common gate of the check and list calls. `what` names the wanted kind with its article and
// ends the message, as in "is a button, not a list box".
const Control& Model::ControlOfKind(Handle handle, std::initializer_list<ControlKind> kinds,
                                    const char* what) const {
  const Control* c = control(handle);
  if (c == nullptr)
    throw ServiceError("no control has the handle " + HandleText(handle));
  if (std::find(kinds.begin(), kinds.end(), c->kind) == kinds.end()) {
    throw ServiceError("control " + std::to_string(c->id) + " (handle " + HandleText(handle) +
                       ") is " + KindWithArticle(c->kind) + ", not " + what);
  }
  return *c;
}

Control& Model::ControlOfKind(Handle handle, std::initializer_list<ControlKind> kinds,
                              const char* what) {
  return const_cast<Control&>(std::as_const(*this).ControlOfKind(handle, kinds, what));
}

// Falls back to the window's own handle when none of its controls has the focus; 0 means that no
// window has it.
Handle Model::focus() const {
  const Window* w = window(focusWindow_);
  if (w == nullptr)
    return 0;
  return w->focus != 0 ? w->focus : w->handle;
}

Handle Model::NewHandle() {
  // Handles are reused once released, so a long session that opens dialogs again and again
  // never runs out of the 16-bit space.
  for (int tries = 0; tries < 65535; ++tries) {
    // The search goes on from the last handle given out and wraps from 65535 to 1, so 0 stays free
    // to mean none. A released handle thus comes back only after the search has gone round, not at
    // once.
    lastHandle_ = static_cast<Handle>(lastHandle_ == 65535 ? 1 : lastHandle_ + 1);
    if (!used_[lastHandle_]) {
      used_[lastHandle_] = true;
      return lastHandle_;
    }
  }
  throw ServiceError("all 65535 handles are in use");
}

void Model::ReleaseHandle(Handle handle) {
  used_[handle] = false;
}

// A second call keeps the handle and changes only the title. The application window is not in
// windows_, so it is never the top window, and SetText, Text and SetFocus each test for it
// separately.
Handle Model::CreateAppWindow(std::string title) {
  if (appWindow_ == 0)
    appWindow_ = NewHandle();
  SetAppTitle(std::move(title));
  return appWindow_;
}

void Model::SetAppTitle(std::string title) {
  appTitle_ = std::move(title);
  ++revision_;
}

// Leaves focusWindow_ as it is: a new child window does not take the focus.
Handle Model::AddChildWindow(std::uint32_t style, std::string text, Rect rect) {
  Window w;
  w.handle = NewHandle();
  w.kind = WindowKind::kChild;
  w.caption = std::move(text);
  // A picture that failed to load has size 0, so the start-up's size minus a margin is negative.
  w.rect = {rect.x, rect.y, std::max(rect.w, 0), std::max(rect.h, 0)};
  w.style = style;
  Touch(w);
  // Child windows lie under the main window and the dialogs.
  auto at = std::find_if(windows_.begin(), windows_.end(),
                         [](const Window& x) { return x.kind != WindowKind::kChild; });
  // Read before the move below, after which `w` should no longer be relied on.
  const Handle handle = w.handle;
  windows_.insert(at, std::move(w));
  return handle;
}

// Either template may be null, which leaves the window without controls or without a menu. A main
// window goes beneath the dialogs already open; a window of another kind goes on top and takes the
// focus.
Handle Model::AddResourceWindow(WindowKind kind, std::string_view name,
                                const rc::DialogTemplate* dialog, const rc::MenuTemplate* menu) {
  Window w;
  w.handle = NewHandle();
  w.kind = kind;
  w.resourceName = std::string(name);
  if (dialog != nullptr) {
    w.caption = Utf8ToCp437(dialog->caption);
    w.rect = {dialog->x, dialog->y, dialog->w, dialog->h};
    w.style = dialog->style;
    w.font = {dialog->fontSize, Utf8ToCp437(dialog->fontFace)};
    // The controls must keep the template's order: Tab, the arrow keys and the radio groups all
    // work by position in this list.
    for (const auto& t : dialog->controls) {
      Control c = ControlFrom(t);
      c.handle = NewHandle();
      c.revision = ++revision_;
      w.controls.push_back(std::move(c));
    }
  }
  if (menu != nullptr) {
    for (const auto& item : menu->items)
      w.menu.push_back(MenuItemFrom(item));
  }
  // Like a Windows dialog, the focus starts on the first control that a Tab would reach, an
  // edit with its text selected.
  w.focus = NextTabStop(w, false);
  // ControlFrom has cleared the edit's text, so the caret lands at 0. SetText takes that for a
  // text selected whole and selects what the program then fills in.
  for (auto& c : w.controls) {
    if (c.handle == w.focus && c.kind == ControlKind::kEdit)
      c.caret = c.text.size();
  }
  Touch(w);
  const Handle handle = w.handle;
  if (kind == WindowKind::kMain) {
    // Inserting before the first dialog keeps all dialogs above the main window, and so keeps
    // input with them.
    auto at = std::find_if(windows_.begin(), windows_.end(),
                           [](const Window& x) { return x.kind == WindowKind::kDialog; });
    windows_.insert(at, std::move(w));
    // A main window opened under a dialog does not take the focus from it.
    if (topWindow()->handle == handle)
      focusWindow_ = handle;
  } else {
    windows_.push_back(std::move(w));
    focusWindow_ = handle;
  }
  return handle;
}

// Frees the handles of the window and its controls for reuse and drops its waiting events. An
// unknown handle throws before anything is changed.
void Model::DestroyWindow(Handle handle) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const Window& w) { return w.handle == handle; });
  if (it == windows_.end())
    throw ServiceError("no window has the handle " + HandleText(handle));
  // Must come before the erase, which destroys the control list.
  for (const auto& c : it->controls)
    ReleaseHandle(c.handle);
  ReleaseHandle(handle);
  windows_.erase(it);
  // Events of a window that is gone would reach the next dialog's loop as its own.
  std::erase_if(queue_, [&](const QueuedEvent& e) { return e.window == handle; });
  // Only a window that had the focus passes it on, to the top one left. That window still
  // remembers its own control, so the focus returns to where it was.
  if (focusWindow_ == handle)
    focusWindow_ = windows_.empty() ? 0 : windows_.back().handle;
  ++revision_;
}

// Ignores 0 and the application window. A window's handle moves the focus to that window and keeps
// its remembered control; a control's handle moves both levels.
void Model::SetFocus(Handle handle) {
  if (handle == 0 || handle == appWindow_)
    return;
  if (IsWindow(handle)) {
    if (focusWindow_ != handle) {
      focusWindow_ = handle;
      ++revision_;
    }
    return;
  }
  Window* owner = nullptr;
  if (MutableControl(handle, &owner) == nullptr) {
    throw ServiceError("no window or control has the handle " + HandleText(handle));
  }
  FocusControl(*owner, handle);
}

// The control must belong to the given window; this is not checked here. Nothing is marked as
// changed when the focus is already there.
void Model::FocusControl(Window& window, Handle control) {
  if (focusWindow_ != window.handle) {
    focusWindow_ = window.handle;
    ++revision_;
  }
  if (window.focus != control) {
    window.focus = control;
    Touch(window);
  }
}

void Model::SetText(Handle handle, std::string text) {
  // appWindow_ is 0 until CreateAppWindow has run; without the second test, a handle of 0 would
  // then set the title.
  if (handle == appWindow_ && handle != 0) {
    SetAppTitle(std::move(text));
    return;
  }
  if (Window* w = MutableWindow(handle)) {
    w->caption = std::move(text);
    Touch(*w);
    return;
  }
  Control* c = MutableControl(handle);
  if (c == nullptr)
    throw ServiceError("no window or control has the handle " + HandleText(handle));
  // A text the dialog manager selected whole (the first focus, then the program fills it) is
  // still to be replaced by typing.
  const bool whole = c->anchor == 0 && c->caret == c->text.size();
  // With anchor 0 and caret 3 in abc, setting xy gives anchor 0 and caret 2, still selected whole.
  // With both at 1 the text is not selected, and both move to 2. An empty text counts as whole, so
  // filling it selects the new text.
  c->text = std::move(text);
  c->caret = c->text.size();
  c->anchor = whole ? 0 : c->caret;
  Touch(*c);
}

// Looks in the same order as SetText: application window, windows, controls. The reference points
// into the model, so copy the text before changing or destroying its owner.
const std::string& Model::Text(Handle handle) const {
  if (handle == appWindow_ && handle != 0)
    return appTitle_;
  if (const Window* w = window(handle))
    return w->caption;
  const Control* c = control(handle);
  if (c == nullptr)
    throw ServiceError("no window or control has the handle " + HandleText(handle));
  return c->text;
}

// Changes this one button only. Unlike Click it neither clears the other radio buttons of the
// group nor posts an event.
void Model::SetCheck(Handle button, int state) {
  Control& c = ControlOfKind(button, {ControlKind::kCheckBox, ControlKind::kRadioButton},
                             "a check box or radio button");
  // 2 is the third state of a three-state box; 5 becomes 2 and -1 becomes 0.
  c.check = std::clamp(state, 0, 2);
  Touch(c);
}

int Model::CheckState(Handle button) const {
  return ControlOfKind(button, {ControlKind::kCheckBox, ControlKind::kRadioButton},
                       "a check box or radio button")
      .check;
}

// Returns the index of the new line, so the first one added gives 0.
int Model::ListAdd(Handle list, std::string text) {
  Control& c = ControlOfKind(list, {ControlKind::kListBox}, "a list box");
  c.lines.push_back(std::move(text));
  Touch(c);
  return static_cast<int>(c.lines.size()) - 1;
}

void Model::ListReset(Handle list) {
  Control& c = ControlOfKind(list, {ControlKind::kListBox}, "a list box");
  c.lines.clear();
  // The old index would point at a line that no longer exists; -1 means no selection.
  c.selection = -1;
  Touch(c);
  // Taken after Touch, so that it equals the revision the control has once the reset is done.
  c.linesReset = c.revision;
}

void Model::ListSetSel(Handle list, int index, int state) {
  Control& c = ControlOfKind(list, {ControlKind::kListBox}, "a list box");
  const bool in_range = index >= 0 && index < static_cast<int>(c.lines.size());
  if (state != 0) {
    c.selection = in_range ? index : -1;
  } else if (index == -1 || index == c.selection) {
    c.selection = -1;
  }
  Touch(c);
}

int Model::ListSelection(Handle list) const {
  return ControlOfKind(list, {ControlKind::kListBox}, "a list box").selection;
}

// Null when the index is out of range, so the -1 that ListSelection returns for no selection can
// be passed on directly.
const std::string* Model::ListLine(Handle list, int index) const {
  const Control& c = ControlOfKind(list, {ControlKind::kListBox}, "a list box");
  if (index < 0 || index >= static_cast<int>(c.lines.size()))
    return nullptr;
  return &c.lines[index];
}

// Stores the size and bytes as given, without comparing one with the other.
Handle Model::AddBitmap(int width, int height, std::string file_bytes) {
  Bitmap b{NewHandle(), width, height, std::move(file_bytes)};
  bitmaps_.push_back(std::move(b));
  ++revision_;
  return bitmaps_.back().handle;
}

// A window holds one picture, and drawing again replaces it. Picture 0 skips the lookup and leaves
// the window without one; other handles must come from AddBitmap.
void Model::DrawPicture(Handle window, Handle picture, Rect rect) {
  Window* w = MutableWindow(window);
  if (w == nullptr)
    throw ServiceError("no window has the handle " + HandleText(window));
  if (picture != 0 && bitmap(picture) == nullptr) {
    throw ServiceError("no picture has the handle " + HandleText(picture));
  }
  w->picture = picture;
  w->pictureRect = {rect.x, rect.y, std::max(rect.w, 0), std::max(rect.h, 0)};
  Touch(*w);
}

// Replaces a dialog that is already open and overwrites the revision the caller passed in. While
// one is open, Check refuses input meant for the windows.
void Model::OpenFileDialog(FileDialog dialog) {
  dialog.revision = ++revision_;
  fileDialog_ = std::move(dialog);
}

// Nothing is merged: the caller passes the complete new state, and fields it leaves out fall back
// to their defaults.
void Model::UpdateFileDialog(FileDialog dialog) {
  OpenFileDialog(std::move(dialog));
}

void Model::CloseFileDialog() {
  fileDialog_.reset();
  ++revision_;
}

// Never waits: an empty queue gives nullopt at once.
std::optional<QueuedEvent> Model::TakeEvent() {
  if (queue_.empty())
    return std::nullopt;
  QueuedEvent e = std::move(queue_.front());
  queue_.pop_front();
  return e;
}

// Stores the window's handle, not a reference, which is how DestroyWindow later finds the events
// to drop.
void Model::Post(const Window& window, std::int16_t message, std::int16_t wParam,
                 std::int16_t key_word1, std::int16_t key_word2, std::string text) {
  queue_.push_back({window.handle, message, wParam, key_word1, key_word2, std::move(text)});
}

}  // namespace rf::gui
