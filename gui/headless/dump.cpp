// The `dump` step's picture of the screen: the top window's caption and each control's state,
// or the open file dialog, so a scenario's author sees what the program shows.
#include <sstream>

#include "common/cp437.h"
#include "gui/headless/headless.h"
#include "gui/headless/scenario.h"

namespace rf::gui::headless {
namespace {

// Turns the model into plain text. Dump picks one of three pictures, an open file dialog, no
// window or the top window, and for the last DumpControl adds an entry per control. This limit
// keeps a long list box from flooding the output.
constexpr std::size_t kShownLines = 50;

void DumpControl(std::ostringstream& out, const Window& w, const Control& c) {
  out << "  " << c.id << " " << KindName(c.kind) << " " << Quoted(c.text);
  if (c.kind == ControlKind::kCheckBox || c.kind == ControlKind::kRadioButton) {
    out << " check " << c.check;
  }
  if (c.kind == ControlKind::kListBox) {
    out << " lines " << c.lines.size() << " selected " << c.selection;
  }
  // The words from here on appear just when they apply, so a line without them means an enabled,
  // visible, writable control without the focus.
  if (c.isDefault)
    out << " default";
  if (c.readOnly)
    out << " read-only";
  if (c.disabled)
    out << " disabled";
  if (!c.visible)
    out << " hidden";
  if (w.focus == c.handle)
    out << " focus";
  out << "\n";
  if (c.kind == ControlKind::kListBox) {
    // With 53 lines this prints 0 to 49 and then "... 3 more lines"; the count above still tells
    // the full 53.
    for (std::size_t i = 0; i < c.lines.size() && i < kShownLines; ++i) {
      out << "    " << i << " " << Quoted(c.lines[i]) << "\n";
    }
    if (c.lines.size() > kShownLines) {
      out << "    ... " << c.lines.size() - kShownLines << " more lines\n";
    }
  }
}

}  // namespace

std::string Dump(const Model& model) {
  std::ostringstream out;
  out << "title " << Quoted(model.appTitle()) << "\n";
  // An open file dialog takes the place of the window beneath it, which is left out; the player
  // likewise accepts no action but a file step then.
  if (const auto& file = model.fileDialog()) {
    out << (file->save ? "save" : "open") << " file dialog " << Quoted(file->caption)
        << " directory " << Quoted(file->directory) << " name " << Quoted(file->name);
    if (!file->error.empty())
      out << " error " << Quoted(file->error);
    out << "\n";
    for (const auto& e : file->entries) {
      out << "  " << (e.isDirectory ? "dir  " : "file ") << Quoted(e.name) << "\n";
    }
    return out.str();
  }
  const Window* top = model.topWindow();
  if (top == nullptr)
    return out.str() + "no window\n";
  out << (top->resourceName.empty() ? "window" : top->resourceName) << " " << Quoted(top->caption)
      << "\n";
  for (const auto& c : top->controls)
    DumpControl(out, *top, c);
  return out.str();
}

}  // namespace rf::gui::headless
