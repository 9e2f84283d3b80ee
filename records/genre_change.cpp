// The change/delete dialog of one genre, "AENDERNMUSIKART".
#include "records/genre_change.h"

#include "common/cp437.h"
#include "records/genre_text.h"
#include "records/ids/aendernmusikart.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/genre_file.h"
#include "shell/window_title.h"

namespace rf::records {

namespace {

namespace ids = aendernmusikart;

// The list after every change is kept in the folded order and the file rewritten from it.
void Store(App& app) {
  shell::MusikartenSortieren(app, shell::GenreOrder::kFolded);
  shell::MusikartenSchreiben(app);
}

}  // namespace

void MusikartAendern(App& app, int entry) {
  auto& genres = app.genres.Musikartliste;
  const auto at = static_cast<std::size_t>(entry - 1);
  app.shell.activityName = "AENDERNMUSIKART";
  const gui::Handle dialog =
      shell::OpenDialog(app, "AENDERNMUSIKART", {ids::kChange, ids::kDelete, ids::kClose});
  const gui::Handle edit = gui::GetControl(dialog, ids::kName);
  gui::LimitText(edit, kGenreNameRoom);
  shell::SetWindowTitle(
      app, app.shell.baseTitle + " - [" + app.shell.databaseName + "] - MUSIKART ÄNDERN"_cp);
  // The questions and notices name the genre as it was before any editing.
  const std::string name = genres[at];
  gui::SetWindowText(edit, genres[at]);
  gui::SetFocus(edit);

  enum class Outcome { kKept, kDeleted, kChanged } outcome = Outcome::kKept;
  shell::DialogReactions reactions;
  // Esc leaves it as the close box does.
  reactions.close = true;
  reactions.escape = true;
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case ids::kChange:
        outcome = Outcome::kChanged;
        return true;
      case ids::kDelete:
        if (shell::QuestionBox(app, "MLOESCHEN", {.genre = name})) {
          outcome = Outcome::kDeleted;
          return true;
        }
        gui::SetFocus(edit);
        return false;
      case ids::kClose:
        return true;
      default:
        return false;
    }
  };
  shell::RunDialogLoop(app, reactions);

  switch (outcome) {
    case Outcome::kKept:
      shell::CloseDialog(app, dialog);
      break;
    case Outcome::kDeleted:
      shell::CloseDialog(app, dialog);
      genres.erase(genres.begin() + static_cast<std::ptrdiff_t>(at));
      Store(app);
      shell::InfoBox1(app, "MLOESCH", {.genre = name});
      break;
    case Outcome::kChanged:
      // Neither empty nor duplicate names are refused here, and carriers keep the old name.
      genres[at] = GenreEditText(edit);
      Store(app);
      shell::CloseDialog(app, dialog);
      break;
  }
}

}  // namespace rf::records
