// The keyboard inside a dialog, as the desktop's edits, lists and dialog manager take it: the
// selection an edit keeps and what typing does to it, the text limit, a letter that moves a list
// to its next line with that letter, and access keys.
#include <algorithm>
#include <optional>

#include "common/text.h"
#include "gui/model/model.h"

namespace rf::gui {
namespace {

std::size_t SelectionStart(const Control& c) {
  return std::min(c.anchor, c.caret);
}

std::size_t SelectionEnd(const Control& c) {
  return std::max(c.anchor, c.caret);
}

// A multi-line edit's line break is one step of the caret, as it is one key.
std::size_t StepBack(const std::string& text, std::size_t at) {
  if (at >= 2 && text.compare(at - 2, 2, "\r\n") == 0)
    return at - 2;
  return at == 0 ? 0 : at - 1;
}

std::size_t StepOn(const std::string& text, std::size_t at) {
  if (text.compare(at, 2, "\r\n") == 0)
    return at + 2;
  return std::min(at + 1, text.size());
}

}  // namespace

bool TakesText(const Control& c) {
  return c.kind == ControlKind::kEdit && !c.readOnly && c.visible && !c.disabled;
}

std::optional<char> AccessKeyOf(const Control& c) {
  if (c.kind == ControlKind::kEdit || c.kind == ControlKind::kListBox)
    return std::nullopt;
  if (c.kind == ControlKind::kStatic && (c.style & rc::kSsNoPrefix) != 0)
    return std::nullopt;
  const std::string& t = c.text;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '&')
      continue;
    if (t[i + 1] != '&')
      return UpperCase(t[i + 1]);
    ++i;
  }
  return std::nullopt;
}

const Control* ControlWithAccessKey(const Window& window, char letter) {
  const char wanted = UpperCase(letter);
  for (const auto& c : window.controls) {
    if (!c.visible || AccessKeyOf(c) != wanted)
      continue;
    const bool button = c.kind == ControlKind::kPushButton || c.kind == ControlKind::kCheckBox ||
                        c.kind == ControlKind::kRadioButton;
    if (button && c.disabled)
      continue;
    return &c;
  }
  return nullptr;
}

void Model::LimitText(Handle edit, std::size_t limit) {
  Control& c = ControlOfKind(edit, {ControlKind::kEdit}, "an edit");
  c.textLimit = limit;
  Touch(c);
}

void Model::FocusByKeyboard(Window& window, Handle control) {
  FocusControl(window, control);
  Control* c = MutableControl(control);
  if (c != nullptr && c->kind == ControlKind::kEdit) {
    c->anchor = 0;
    c->caret = c->text.size();
    Touch(*c);
  }
}

// The display sends the whole text after each change. Beyond the limit only what the change
// inserted is cut, so that a paste into the middle keeps the text around it.
void Model::TypeText(Control& edit, const std::string& text, const Input& input) {
  std::string kept = text;
  const std::size_t room = std::max(edit.textLimit, edit.text.size());
  if (edit.textLimit != 0 && kept.size() > room) {
    const std::string& old = edit.text;
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < kept.size() && old[prefix] == kept[prefix])
      ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < kept.size() - prefix &&
           old[old.size() - 1 - suffix] == kept[kept.size() - 1 - suffix]) {
      ++suffix;
    }
    kept = kept.substr(0, room - suffix) + kept.substr(kept.size() - suffix);
  }
  edit.text = (edit.style & rc::kEsUppercase) != 0 ? UpperCase(kept) : kept;
  const std::size_t size = edit.text.size();
  edit.caret = std::min(input.caret.value_or(size), size);
  edit.anchor = std::min(input.anchor.value_or(edit.caret), size);
  Touch(edit);
}

void Model::TypeChars(Window& window, std::string_view chars) {
  Control* c = MutableControl(window.focus);
  if (c == nullptr)
    return;
  if (c->kind == ControlKind::kListBox) {
    for (char letter : chars)
      JumpToLetter(window, *c, letter);
    return;
  }
  if (c->kind != ControlKind::kEdit) {
    // Space presses a button, as on the desktop; other characters find nothing to do.
    if (chars.find(' ') != std::string_view::npos && c->kind != ControlKind::kStatic &&
        c->kind != ControlKind::kGroupBox) {
      Click(window, *c);
    }
    return;
  }
  if (!TakesText(*c))
    return;
  const bool upper = (c->style & rc::kEsUppercase) != 0;
  for (char ch : chars) {
    const std::size_t selected = SelectionEnd(*c) - SelectionStart(*c);
    if (c->textLimit != 0 && c->text.size() - selected + 1 > c->textLimit)
      continue;  // the desktop refuses it with a beep
    ReplaceSelection(*c, std::string(1, upper ? UpperCase(ch) : ch));
  }
}

void Model::ReplaceSelection(Control& edit, std::string_view with) {
  const std::size_t from = SelectionStart(edit), to = SelectionEnd(edit);
  edit.text.replace(from, to - from, with);
  edit.anchor = edit.caret = from + with.size();
  Touch(edit);
}

bool Model::MoveCaret(Control& c, std::int16_t key, bool shift) {
  if (!TakesText(c))
    return false;
  const std::size_t from = SelectionStart(c), to = SelectionEnd(c);
  if (key == kVkBack || key == kVkDelete) {
    std::size_t a = from, b = to;
    if (a == b) {
      if (key == kVkBack)
        a = StepBack(c.text, a);
      else
        b = StepOn(c.text, b);
    }
    c.text.erase(a, b - a);
    c.anchor = c.caret = a;
    Touch(c);
    return true;
  }
  std::size_t to_caret = 0;
  switch (key) {
    case kVkHome:
      to_caret = 0;
      break;
    case kVkEnd:
      to_caret = c.text.size();
      break;
    case kVkLeft:
      to_caret = !shift && from != to ? from : StepBack(c.text, c.caret);
      break;
    case kVkRight:
      to_caret = !shift && from != to ? to : StepOn(c.text, c.caret);
      break;
    default:
      return false;
  }
  c.caret = to_caret;
  if (!shift)
    c.anchor = to_caret;
  Touch(c);
  return true;
}

// The next line after the selected one that begins with the letter, round past the end; its
// selection notifies as a click on it would.
void Model::JumpToLetter(Window& window, Control& list, char letter) {
  const std::size_t n = list.lines.size();
  const char wanted = UpperCase(letter);
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t i = (static_cast<std::size_t>(list.selection + 1) + step - 1) % n;
    const std::string& line = list.lines[i];
    if (line.empty() || UpperCase(line[0]) != wanted)
      continue;
    list.selection = static_cast<int>(i);
    Touch(list);
    if ((list.style & rc::kLbsNotify) != 0)
      Post(window, kWmCommand, static_cast<std::int16_t>(list.id), 0, kListSelection, list.text);
    return;
  }
}

// A button is pressed; a label gives the focus to the first control after it that takes one,
// as the label names that control.
bool Model::PressAccessKey(Window& window, char letter) {
  const Control* found = ControlWithAccessKey(window, letter);
  if (found == nullptr)
    return false;
  Control& c = *MutableControl(found->handle);
  if (c.kind == ControlKind::kPushButton || c.kind == ControlKind::kCheckBox ||
      c.kind == ControlKind::kRadioButton) {
    FocusControl(window, c.handle);
    Click(window, c);
    return true;
  }
  const auto& controls = window.controls;
  auto next = std::find_if(controls.begin() + (found - controls.data()) + 1, controls.end(),
                           [](const Control& x) {
                             return x.kind != ControlKind::kStatic &&
                                    x.kind != ControlKind::kGroupBox && x.visible && !x.disabled;
                           });
  if (next == controls.end())
    return false;
  FocusByKeyboard(window, next->handle);
  return true;
}

}  // namespace rf::gui
