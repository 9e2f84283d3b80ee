// Lookups in a parsed resource file.
#include <array>

#include "gui/resources/ascii.h"
#include "gui/resources/resource.h"

namespace rf::gui::rc {

// Searches that run from the front, so the first match wins when names or ids repeat. Each
// template found is returned as a pointer into the container searched, null for no match, and must
// not be kept once that container changes.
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

namespace {

// "#101" and "#0101" name the same numeric resource, as they do for Windows.
bool SameName(std::string_view stored, std::string_view asked) {
  if (stored.starts_with('#') && asked.starts_with('#') && asked.size() > 1) {
    asked.remove_prefix(1);
    // The asked name is shortened until it equals the stored one: "#0101" becomes "101", as does a
    // stored "#101". The last digit stays, so "#000" asks for "0". The stored name must already be
    // without leading zeros.
    while (asked.size() > 1 && asked.front() == '0') {
      asked.remove_prefix(1);
    }
    return stored.substr(1) == asked;
  }
  return EqualsIgnoringCase(stored, asked);
}

}  // namespace

const DialogTemplate* ResourceFile::Dialog(std::string_view name) const {
  for (const DialogTemplate& dialog : dialogs) {
    if (SameName(dialog.name, name)) {
      return &dialog;
    }
  }
  return nullptr;
}

const MenuTemplate* ResourceFile::Menu(std::string_view name) const {
  for (const MenuTemplate& menu : menus) {
    if (SameName(menu.name, name)) {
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
