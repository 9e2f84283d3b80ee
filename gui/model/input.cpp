// What a person's input does, with the semantics of Windows dialogs: buttons post their
// identifier, auto buttons check themselves, Enter presses the focused or the default button,
// Tab walks the tab stops, list boxes notify, keys post their codes.
#include "gui/model/model.h"

#include <algorithm>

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
  return 0;
}

std::int16_t CharacterOf(std::int16_t key) {
  if (key == kVkEscape || key == kVkReturn || key == kVkTab)
    return key;
  if (key >= kVkF1 && key <= kVkF1 + 11)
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
      c.text = (c.style & rc::kEsUppercase) != 0 ? UpperCase(input.text) : input.text;
      Touch(c);
      FocusControl(top, c.handle);
      break;
    }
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
      PressKey(top, input.key);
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
    // The group runs from the control that carries WS_GROUP up to the next one that does.
    auto& controls = window.controls;
    const auto self = std::find_if(controls.begin(), controls.end(),
                                   [&](const Control& x) { return x.handle == c.handle; });
    auto first = self;
    while (first != controls.begin() && !first->group)
      --first;
    auto last = self + 1;
    while (last != controls.end() && !last->group)
      ++last;
    for (auto it = first; it != last; ++it) {
      const int want = it->handle == c.handle ? 1 : 0;
      if (it->kind == ControlKind::kRadioButton && it->check != want) {
        it->check = want;
        Touch(*it);
      }
    }
  }
  Post(window, kWmCommand, static_cast<std::int16_t>(c.id), 0, 0, c.text);
}

void Model::PressKey(Window& window, std::int16_t key) {
  if (key == kVkTab) {
    MoveFocusByTab(window);
    return;
  }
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
      focused->text += "\r\n";
      Touch(*focused);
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

void Model::MoveFocusByTab(Window& window) {
  std::vector<Handle> stops;
  for (const auto& c : window.controls) {
    if (c.tabStop && c.visible && !c.disabled)
      stops.push_back(c.handle);
  }
  if (stops.empty())
    return;
  auto at = std::find(stops.begin(), stops.end(), window.focus);
  const Handle next = (at == stops.end() || at + 1 == stops.end()) ? stops.front() : *(at + 1);
  FocusControl(window, next);
}

}  // namespace rf::gui
