// The resource-file parser on any text: it loads the file or refuses it with a located message,
// and what it loads can be looked up as the service looks it up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support.h"
#include "gui/resources/resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf::gui::rc;
  try {
    const ResourceFile file = ParseResources(rf::fuzz::AsText(data, size), "FUZZ.RC");
    for (const DialogTemplate& dialog : file.dialogs) {
      rf::fuzz::Require(file.Dialog(dialog.name) != nullptr, "a loaded dialog is found by name");
      for (const ControlTemplate& control : dialog.controls) {
        if (control.id == -1)
          continue;
        const ControlTemplate* found = dialog.Control(control.id);
        rf::fuzz::Require(found != nullptr && found->id == control.id,
                          "a control is found by its identifier");
      }
      if (!dialog.menu.empty())
        file.Menu(dialog.menu);
    }
    for (const MenuTemplate& menu : file.menus)
      rf::fuzz::Require(file.Menu(menu.name) != nullptr, "a loaded menu is found by name");
  } catch (const ParseError& error) {
    const std::string_view message = error.what();
    rf::fuzz::Require(
        message.starts_with("FUZZ.RC:") && message.find(": error: ") != std::string_view::npos,
        "a parse error names the file and says it is an error");
  }
  return 0;
}
