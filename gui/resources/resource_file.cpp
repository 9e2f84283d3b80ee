// Lookups in a parsed resource file.
#include <array>

#include "gui/resources/ascii.h"
#include "gui/resources/resource.h"

namespace rf::gui::rc {

const ControlTemplate* DialogTemplate::Control(int id) const {
  if (id == -1) {
    return nullptr;
  }
  for (const ControlTemplate& control : controls) {
    if (control.id == id) {
      return &control;
    }
  }
  return nullptr;
}

const DialogTemplate* ResourceFile::Dialog(std::string_view name) const {
  for (const DialogTemplate& dialog : dialogs) {
    if (EqualsIgnoringCase(dialog.name, name)) {
      return &dialog;
    }
  }
  return nullptr;
}

const MenuTemplate* ResourceFile::Menu(std::string_view name) const {
  for (const MenuTemplate& menu : menus) {
    if (EqualsIgnoringCase(menu.name, name)) {
      return &menu;
    }
  }
  return nullptr;
}

bool IsFixedPitchFace(std::string_view face) {
  constexpr std::array<std::string_view, 6> kFixedPitch = {
      "Courier", "Courier New", "Lucida Console", "Consolas", "Fixedsys", "Terminal"};
  for (std::string_view fixed : kFixedPitch) {
    if (EqualsIgnoringCase(fixed, face)) {
      return true;
    }
  }
  return false;
}

}  // namespace rf::gui::rc
