// The add-genre dialog "EINGABEMUSIKART": the list as it stands, one edit for the new genre.
#include "records/genre_entry.h"

#include <algorithm>

#include "common/text.h"
#include "records/genre_text.h"
#include "records/ids/eingabemusikart.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/genre_file.h"
#include "shell/help.h"

namespace rf::records {

namespace {

namespace ids = eingabemusikart;

void ShowList(const App& app, gui::Handle list) {
  gui::ListReset(list);
  for (const std::string& genre : app.genres.Musikartliste)
    gui::ListAddString(list, genre);
}

bool IsInList(const App& app, const std::string& name) {
  const auto& list = app.genres.Musikartliste;
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& genre) { return FoldedCompare(genre, name) == 0; });
}

void Add(App& app, gui::Handle edit, gui::Handle list) {
  const std::string name = GenreEditText(edit);
  if (!name.empty()) {
    if (IsInList(app, name)) {
      shell::ErrorBox(app, "MUSIKART", {.genre = name});
    } else if (app.genres.Musikartliste.size() >= static_cast<std::size_t>(shell::kMaxGenres)) {
      // The list cannot hold it, so the file must not get it either.
      shell::ErrorBox(app, "MUSIKARTVOLL");
    } else {
      // The file first: a genre that did not reach it would be gone at the next start.
      shell::MusikartAnfuegen(app, name);
      app.genres.Musikartliste.push_back(name);
      shell::MusikartenSortieren(app, shell::GenreOrder::kFolded);
      shell::InfoBox1(app, "MUSIKARTHINZU", {.genre = name});
      ShowList(app, list);
      gui::SetWindowText(edit, "");
    }
  }
  gui::SetFocus(edit);
}

}  // namespace

void MusikartEingabe(App& app) {
  shell::MusikartenSichern(app);
  app.shell.helpKeyword = "$EINGABE-MUSIKART";
  const gui::Handle dialog =
      shell::OpenDialog(app, "EINGABEMUSIKART", {ids::kAdd, ids::kClose, ids::kHelp});
  const gui::Handle edit = gui::GetControl(dialog, ids::kName);
  gui::LimitText(edit, kGenreNameRoom);
  const gui::Handle list = gui::GetControl(dialog, ids::kList);
  ShowList(app, list);
  gui::SetFocus(edit);

  shell::DialogReactions reactions;
  // The close box and Esc leave it as "Abbruch" does.
  reactions.close = true;
  reactions.escape = true;
  reactions.help = true;
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case ids::kAdd:
        app.console.WriteLine("MSG: OK");
        Add(app, edit, list);
        return false;
      case ids::kClose:
        return true;
      case ids::kHelp: {
        const gui::Handle focus = gui::GetFocus();
        shell::KeywordHelp(app);
        gui::SetFocus(focus);
        return false;
      }
      default:
        return false;
    }
  };
  shell::RunDialogLoop(app, reactions);
  app.console.WriteLine("MSG: ABBRUCH");
  shell::CloseDialog(app, dialog);
}

}  // namespace rf::records
