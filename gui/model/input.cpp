// What a person's input does, with the semantics of Windows dialogs: buttons post their
// identifier, auto buttons check themselves, Enter presses the focused or the default button,
// Tab walks the tab stops with each radio group as one, arrows move within a radio group, list
// boxes notify, keys post their codes.
#include "gui/model/model.h"

#include <optional>

#include "common/text.h"

namespace rf::gui {
namespace {

bool IsButton(ControlKind kind) {
  return kind == ControlKind::kPushButton || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kRadioButton;
}

const MenuItem* MenuCommand(const std::vector<MenuItem>& items, int id) {
  for (const auto& item : items) {
    if (!item.separator && item.items.empty() && item.id == id)
      return &item;
    if (const MenuItem* sub = MenuCommand(item.items, id))
      return sub;
  }
  return nullptr;
}

bool IsFileDialogInput(Input::Kind kind) {
  return kind == Input::Kind::kFileOpen || kind == Input::Kind::kFileName ||
         kind == Input::Kind::kFileChoose || kind == Input::Kind::kFileCancel;
}

// The controls [first, last) of a window that form one group: from the control with WS_GROUP
// at or before a control up to the next one with WS_GROUP. Radio buttons check and move
// within their group.
struct Group {
  std::size_t first = 0;
  std::size_t last = 0;
  bool Holds(std::size_t i) const { return i >= first && i < last; }
};

Group GroupOf(const std::vector<Control>& controls, std::size_t at) {
  Group g{at, at + 1};
  while (g.first > 0 && !controls[g.first].group)
    --g.first;
  while (g.last < controls.size() && !controls[g.last].group)
    ++g.last;
  return g;
}

bool Reachable(const Control& c) {
  return c.visible && !c.disabled;
}

bool IsReachableRadio(const Control& c) {
  return c.kind == ControlKind::kRadioButton && Reachable(c);
}

// Where Tab enters the radio buttons of a group: the checked one, else the first with
// WS_TABSTOP; nullopt when none has WS_TABSTOP, so the group is no stop at all. Windows moves
// WS_TABSTOP to whichever button gets checked; this gives the same stop without rewriting
// styles.
std::optional<std::size_t> RadioEntry(const std::vector<Control>& controls, Group g) {
  std::optional<std::size_t> first_stop, checked;
  for (std::size_t i = g.first; i < g.last; ++i) {
    const Control& c = controls[i];
    if (!IsReachableRadio(c))
      continue;
    if (c.tabStop && !first_stop)
      first_stop = i;
    if (c.check != 0 && !checked)
      checked = i;
  }
  if (!first_stop)
    return std::nullopt;
  return checked ? checked : first_stop;
}

bool IsTabStop(const std::vector<Control>& controls, std::size_t i) {
  const Control& c = controls[i];
  if (c.kind == ControlKind::kRadioButton)
    return Reachable(c) && RadioEntry(controls, GroupOf(controls, i)) == i;
  return c.tabStop && Reachable(c);
}

// Where the control stands in the window's resource order; nullopt for 0, the window itself.
std::optional<std::size_t> IndexOf(const Window& window, Handle control) {
  for (std::size_t i = 0; control != 0 && i < window.controls.size(); ++i) {
    if (window.controls[i].handle == control)
      return i;
  }
  return std::nullopt;
}

// Scan codes of the PC keyboard, which the application reads in key word 2.
std::int16_t ScanCode(std::int16_t key) {
  if (key >= kVkF1 && key <= kVkF1 + 9)
    return static_cast<std::int16_t>(kScanF1 + key - kVkF1);
  if (key == kVkF1 + 10)
    return 87;  // F11
  if (key == kVkF1 + 11)
    return 88;  // F12
  if (key == kVkEscape)
    return 1;
  if (key == kVkReturn)
    return 28;
  if (key == kVkTab)
    return 15;
  if (key == kVkUp)
    return 72;
  if (key == kVkLeft)
    return 75;
  if (key == kVkRight)
    return 77;
  if (key == kVkDown)
    return 80;
  if (key == kVkBack)
    return 14;
  if (key == kVkHome)
    return 71;
  if (key == kVkEnd)
    return 79;
  if (key == kVkDelete)
    return 83;
  return 0;
}

bool IsArrow(std::int16_t key) {
  return key == kVkLeft || key == kVkUp || key == kVkRight || key == kVkDown;
}

// Function keys and arrows type no character.
std::int16_t CharacterOf(std::int16_t key) {
  if (key == kVkEscape || key == kVkReturn || key == kVkTab)
    return key;
  if ((key >= kVkF1 && key <= kVkF1 + 11) || IsArrow(key))
    return 0;
  return key;
}

std::string Describe(const Window& window) {
  return window.resourceName.empty() ? "window " + std::to_string(window.handle)
                                     : window.resourceName;
}

}  // namespace

std::optional<std::string> Model::Check(const Input& input) const {
  if (IsFileDialogInput(input.kind)) {
    if (!fileDialog_)
      return "no file dialog is open";
    return std::nullopt;
  }
  if (fileDialog_)
    return "a file dialog is open";
  const Window* top = topWindow();
  if (top == nullptr)
    return "no window is open";
  if (input.window != 0 && input.window != top->handle) {
    return "window " + std::to_string(input.window) + " is not the top window";
  }
  auto find = [&](const char* what, auto accepts) -> std::optional<std::string> {
    const Control* c = FindControl(*top, input.id);
    if (c == nullptr)
      return Describe(*top) + " has no control " + std::to_string(input.id);
    if (!accepts(c->kind)) {
      return "control " + std::to_string(input.id) + " is " + KindWithArticle(c->kind) + ", not " +
             what;
    }
    if (c->disabled)
      return "control " + std::to_string(input.id) + " is disabled";
    if (!c->visible)
      return "control " + std::to_string(input.id) + " is hidden";
    return std::nullopt;
  };
  switch (input.kind) {
    case Input::Kind::kType: {
      if (auto why = find("an edit", [](ControlKind k) { return k == ControlKind::kEdit; })) {
        return why;
      }
      if (FindControl(*top, input.id)->readOnly) {
        return "edit " + std::to_string(input.id) + " is read-only";
      }
      return std::nullopt;
    }
    case Input::Kind::kClick:
      return find("a button", IsButton);
    case Input::Kind::kSelect:
    case Input::Kind::kDoubleClick: {
      if (auto why = find("a list box", [](ControlKind k) { return k == ControlKind::kListBox; })) {
        return why;
      }
      const int lines = static_cast<int>(FindControl(*top, input.id)->lines.size());
      const bool clearing = input.kind == Input::Kind::kSelect && input.index == -1;
      if (!clearing && (input.index < 0 || input.index >= lines)) {
        return "list " + std::to_string(input.id) + " has no line " + std::to_string(input.index) +
               " (it has " + std::to_string(lines) + ")";
      }
      return std::nullopt;
    }
    case Input::Kind::kFocus:
      return find("a control that takes the focus", [](ControlKind k) {
        return k != ControlKind::kStatic && k != ControlKind::kGroupBox;
      });
    case Input::Kind::kMenu:
      if (top->kind != WindowKind::kMain) {
        return "the menu is not reachable: " + Describe(*top) + " is open above the main window";
      }
      if (MenuCommand(top->menu, input.id) == nullptr) {
        return "the menu has no command " + std::to_string(input.id);
      }
      return std::nullopt;
    case Input::Kind::kChars: {
      const Control* c = control(top->focus);
      if (c == nullptr)
        return Describe(*top) + " has no control with the focus to type into";
      if (c->kind == ControlKind::kEdit && !TakesText(*c))
        return "edit " + std::to_string(c->id) + " takes no typing (read-only, hidden or disabled)";
      if (c->kind == ControlKind::kStatic || c->kind == ControlKind::kGroupBox ||
          (c->kind != ControlKind::kEdit && c->kind != ControlKind::kListBox &&
           input.text != " ")) {
        return "the focus is on " + KindWithArticle(c->kind) + " (" + std::to_string(c->id) +
               "), which takes no characters";
      }
      return std::nullopt;
    }
    case Input::Kind::kAccessKey:
      if (input.text.size() != 1 || ControlWithAccessKey(*top, input.text[0]) == nullptr) {
        return Describe(*top) + " has no control with the access key " + input.text;
      }
      return std::nullopt;
    case Input::Kind::kKey:
    case Input::Kind::kClose:
      return std::nullopt;
    default:
      return "unknown input";
  }
}

void Model::Apply(const Input& input) {
  if (IsFileDialogInput(input.kind) || Check(input))
    return;
  Window& top = windows_.back();  // Check found it there
  auto control = [&]() -> Control& { return *const_cast<Control*>(FindControl(top, input.id)); };
  switch (input.kind) {
    case Input::Kind::kType: {
      Control& c = control();
      TypeText(c, input.text, input);
      FocusControl(top, c.handle);
      break;
    }
    case Input::Kind::kChars:
      TypeChars(top, input.text);
      break;
    case Input::Kind::kAccessKey:
      PressAccessKey(top, input.text[0]);
      break;
    case Input::Kind::kClick: {
      Control& c = control();
      FocusControl(top, c.handle);
      Click(top, c);
      break;
    }
    case Input::Kind::kSelect:
    case Input::Kind::kDoubleClick: {
      Control& c = control();
      c.selection = input.index;
      Touch(c);
      FocusControl(top, c.handle);
      if ((c.style & rc::kLbsNotify) != 0) {
        // A double click is first a click: Windows reports the selection, then the double click.
        Post(top, kWmCommand, static_cast<std::int16_t>(c.id), 0, kListSelection, c.text);
        if (input.kind == Input::Kind::kDoubleClick) {
          Post(top, kWmCommand, static_cast<std::int16_t>(c.id), 0, kListDoubleClick, c.text);
        }
      }
      break;
    }
    case Input::Kind::kFocus:
      FocusControl(top, control().handle);
      break;
    case Input::Kind::kMenu:
      Post(top, kWmCommand, static_cast<std::int16_t>(input.id), 0, 0,
           MenuCommand(top.menu, input.id)->text);
      break;
    case Input::Kind::kClose:
      Post(top, kWmSysCommand, kScClose, 0, 0, "");
      break;
    case Input::Kind::kKey:
      PressKey(top, input);
      break;
    default:
      break;
  }
}

void Model::Click(Window& window, Control& c) {
  if (c.autoCheck && c.kind == ControlKind::kCheckBox) {
    const bool three_state = (c.style & rc::kBsTypeMask) == rc::kBsAuto3State;
    c.check = three_state ? (c.check + 1) % 3 : (c.check == 0 ? 1 : 0);
    Touch(c);
  } else if (c.autoCheck && c.kind == ControlKind::kRadioButton) {
    auto& controls = window.controls;
    const Group g = GroupOf(controls, *IndexOf(window, c.handle));
    for (std::size_t i = g.first; i < g.last; ++i) {
      Control& x = controls[i];
      const int want = x.handle == c.handle ? 1 : 0;
      if (x.kind == ControlKind::kRadioButton && x.check != want) {
        x.check = want;
        Touch(x);
      }
    }
  }
  Post(window, kWmCommand, static_cast<std::int16_t>(c.id), 0, 0, c.text);
}

void Model::PressKey(Window& window, const Input& input) {
  const std::int16_t key = input.key;
  if (key == kVkTab) {
    if (const Handle next = NextTabStop(window, input.shift))
      FocusByKeyboard(window, next);
    return;
  }
  if (Control* focused = MutableControl(window.focus); focused != nullptr &&
                                                       focused->kind == ControlKind::kEdit &&
                                                       MoveCaret(*focused, key, input.shift)) {
    return;
  }
  if (IsArrow(key) && MoveInRadioGroup(window, key == kVkDown || key == kVkRight ? 1 : -1))
    return;
  if (key == kVkReturn) {
    Control* focused = nullptr;
    for (auto& c : window.controls) {
      if (c.handle == window.focus)
        focused = &c;
    }
    if (focused != nullptr && focused->kind == ControlKind::kPushButton) {
      Click(window, *focused);
      return;
    }
    // A multi-line edit keeps Enter as a line break only when it asks for it, as in Windows.
    if (focused != nullptr && focused->kind == ControlKind::kEdit && focused->multiline &&
        (focused->style & rc::kEsWantReturn) != 0 && !focused->readOnly) {
      ReplaceSelection(*focused, "\r\n");
      return;
    }
    for (auto& c : window.controls) {
      if (c.isDefault && c.visible && !c.disabled) {
        Click(window, c);
        return;
      }
    }
  }
  Post(window, kWmKeyDown, key, CharacterOf(key), ScanCode(key), "");
}

Handle Model::NextTabStop(const Window& window, bool backwards) {
  const auto& controls = window.controls;
  const std::size_t n = controls.size();
  if (n == 0)
    return 0;
  const std::optional<std::size_t> at = IndexOf(window, window.focus);
  // Without a focused control the walk starts before the first control (or after the last).
  const std::size_t from = at ? *at : backwards ? 0 : n - 1;
  // Tab leaves a radio group as a whole, even from a button that is not the group's stop.
  std::optional<Group> own;
  if (at && controls[*at].kind == ControlKind::kRadioButton)
    own = GroupOf(controls, *at);
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t i = backwards ? (from + n - step) % n : (from + step) % n;
    if (own && own->Holds(i) && controls[i].kind == ControlKind::kRadioButton)
      continue;
    if (IsTabStop(controls, i))
      return controls[i].handle;
  }
  return 0;
}

bool Model::MoveInRadioGroup(Window& window, int step) {
  const std::optional<std::size_t> at = IndexOf(window, window.focus);
  if (!at || window.controls[*at].kind != ControlKind::kRadioButton)
    return false;
  const Group g = GroupOf(window.controls, *at);
  const std::size_t size = g.last - g.first;
  // Round the group from the focused button; a button alone in its group stays as it is.
  for (std::size_t k = 1; k < size; ++k) {
    const std::size_t offset = *at - g.first + (step > 0 ? k : size - k);
    Control& next = window.controls[g.first + offset % size];
    if (!IsReachableRadio(next))
      continue;
    FocusControl(window, next.handle);
    Click(window, next);
    return true;
  }
  return true;
}

}  // namespace rf::gui
