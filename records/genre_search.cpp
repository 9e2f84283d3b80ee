// The genre search dialog "SUCHENMUSIKART".
#include "records/genre_search.h"

#include "common/text.h"
#include "records/genre_change.h"
#include "records/genre_choice.h"
#include "records/genre_text.h"
#include "records/ids/suchenmusikart.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/help.h"

namespace rf::records {

namespace {

namespace ids = suchenmusikart;

// The text is read once and used for the match, the error box and the choice dialog. Hits are
// entry numbers from 1, and an empty result of MusikartAuswahl ends the search without a change.
void Search(App& app, gui::Handle edit) {
  const std::string text = GenreEditText(edit);
  const std::vector<int> hits = MusikartTreffer(app.genres.Musikartliste, text);
  if (hits.empty()) {
    shell::ErrorBox(app, "MNICHTGEFUNDEN", {.genre = text});
    return;
  }
  if (const auto entry = MusikartAuswahl(app, hits, text))
    MusikartAendern(app, *entry);
}

}  // namespace

// Both sides are upper-cased and compared as substrings, in one pass that keeps list order. With
// "Jazz", "Rock" and "Hardrock", the text "rock" gives 2 and 3: index + 1, not the vector index.
std::vector<int> MusikartTreffer(const std::vector<std::string>& genres, std::string_view text) {
  const std::string wanted = UpperCase(text);
  std::vector<int> hits;
  for (std::size_t i = 0; i < genres.size(); ++i) {
    // An empty text is found at position 0 of any string, so an empty search hits each genre.
    if (UpperCase(genres[i]).find(wanted) != std::string::npos)
      hits.push_back(static_cast<int>(i) + 1);
  }
  return hits;
}

void MusikartSuchen(App& app) {
  app.shell.activityName = "MUSIKARTSUCHEN";
  app.shell.helpKeyword = "$MUSIKART SUCHEN";
  const gui::Handle dialog =
      shell::OpenDialog(app, "SUCHENMUSIKART", {ids::kSearch, ids::kClose, ids::kHelp});
  const gui::Handle edit = gui::GetControl(dialog, ids::kText);
  // The limit equals the room GenreEditText reads with, so the search uses all that was typed.
  gui::LimitText(edit, kGenreNameRoom);
  gui::SetFocus(edit);

  // Help ends on the edit, wherever the focus was: the next search is typed there.
  auto help = [&] {
    shell::KeywordHelp(app);
    gui::SetFocus(edit);
  };
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.keys = [&] {
    if (app.shell.event.keyWord2 == gui::kScanF1) {
      app.shell.event.keyWord2 = 0;  // an empty poll keeps it, and it would fire again
      help();
    }
    // False keeps the dialog loop running; of the reactions set here, only the close button's
    // command returns true.
    return false;
  };
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case ids::kSearch:
        Search(app, edit);
        return false;
      case ids::kClose:
        return true;
      case ids::kHelp:
        help();
        return false;
      default:
        return false;
    }
  };
  shell::RunDialogLoop(app, reactions);
  shell::CloseDialog(app, dialog);
}

}  // namespace rf::records
