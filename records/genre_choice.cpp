// The hit list of a genre search, "AUSWAHLMUSIKART".
#include "records/genre_choice.h"

#include "records/genre_text.h"
#include "records/ids/auswahlmusikart.h"
#include "shell/dialog_loop.h"
#include "shell/line_choice.h"

namespace rf::records {

namespace {

namespace ids = auswahlmusikart;

}  // namespace

std::optional<int> MusikartAuswahl(App& app, const std::vector<int>& hits,
                                   const std::string& searchText) {
  const gui::Handle dialog = shell::OpenDialog(app, "AUSWAHLMUSIKART", {ids::kTake, ids::kClose});
  const gui::Handle list = gui::GetControl(dialog, ids::kHits);
  const gui::Handle search_text = gui::GetControl(dialog, ids::kSearchText);
  gui::ListReset(list);
  for (const int entry : hits)
    gui::ListAddString(list, app.genres.Musikartliste[static_cast<std::size_t>(entry - 1)]);
  gui::SetWindowText(search_text, "Suchbegriff: <" + searchText + "> ...");
  gui::SetFocus(list);

  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;
  const std::optional<int> line =
      shell::ChooseLine(app, list, {ids::kHits, ids::kTake, ids::kClose}, reactions);
  // The hit is known by its line: its text, read back through the room and cleaned, need not
  // equal the entry (a longer genre, or one with blanks at its end, from the file).
  std::optional<int> taken;
  if (line) {
    app.console.WriteLine("Auswahl: " + GenreListText(list, *line));
    taken = hits[static_cast<std::size_t>(*line)];
  }
  shell::CloseDialog(app, dialog);
  return taken;
}

}  // namespace rf::records
