// The search criteria dialog.
#include "search/search_dialog.h"

#include <array>

#include "records/record_change.h"
#include "search/browse.h"
#include "search/ids/plattensuchen.h"
#include "search/record_selection_list.h"
#include "search/search_engine.h"
#include "search/search_result_list.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::search {

namespace {

namespace ids = plattensuchen;

// Asks for search criteria in a loop and leads on from each answer: to the hits and the browse
// through them, or to a record picked from the full list and its change dialog. AskForCriteria
// runs one opening of the dialog and reports how it was left as a Step, with any search already
// done. SearchDialog acts on that Step and starts the next round. The rounds share the search
// state, which carries the typed texts, the hit count and the filter mode.
enum class Step { kLeave, kSearch, kRecordList };

// The dialog with the kept texts, until one of its buttons or Esc or the close box leaves it;
// the dialog is gone afterwards, but a search runs while it is still open.
Step AskForCriteria(App& app) {
  app.shell.helpKeyword = "$PLATTEN SUCHEN";
  // The button list below names each medium by index, so a change in the number of media must be
  // made there too.
  static_assert(std::size(ids::kMedia) == 7, "every medium button is checked");
  const gui::Handle dialog =
      shell::OpenDialog(app, "PLATTENSUCHEN",
                        {ids::kMedia[0], ids::kMedia[1], ids::kMedia[2], ids::kMedia[3],
                         ids::kMedia[4], ids::kMedia[5], ids::kMedia[6], ids::kNoMedium,
                         ids::kSearch, ids::kRecordList, ids::kCancel});
  const gui::Handle cd = gui::GetControl(dialog, ids::kMedia[0]);
  const State& search = app.search;
  // These point at the texts kept in the search state, which fill the edit fields before a new
  // search overwrites them.
  const std::array<std::pair<int, const std::string*>, 4> texts = {{
      {ids::kArtist, &search.artistText},
      {ids::kTitle, &search.titleText},
      {ids::kTrack, &search.trackText},
      {ids::kLabel, &search.labelText},
  }};
  std::array<gui::Handle, texts.size()> edits{};
  for (std::size_t k = 0; k < texts.size(); ++k) {
    edits[k] = gui::GetControl(dialog, texts[k].first);
    gui::LimitText(edits[k], ids::kCriterionRoom);
  }

  gui::SetFocus(cd);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!texts[k].second->empty())
      gui::SetWindowText(edits[k], *texts[k].second);
  }
  shell::SetFeatureTitle(app, "SUCHKRITERIEN");

  // The close box, Esc and "Abbruch" set no step, so this value stands for all three.
  Step step = Step::kLeave;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;  // as "Abbruch"
  reactions.help = true;
  reactions.focusAfterHelp = edits[0];
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case ids::kSearch:
        step = Step::kSearch;
        return true;
      case ids::kRecordList:
        step = Step::kRecordList;
        return true;
      case ids::kCancel:
        return true;
      default:
        return false;  // the medium buttons are read when the search starts
    }
  };
  shell::RunDialogLoop(app, reactions);
  // The criteria are read from the dialog's controls, so the search must run before CloseDialog.
  if (step == Step::kSearch)
    RunSearch(app, dialog);
  shell::CloseDialog(app, dialog);
  return step;
}

}  // namespace

void SearchDialog(App& app, const std::function<void()>& printResult) {
  for (;;) {
    // An earlier round may have left "FILTER" here. Clearing it before the checks means that none
    // of the returns below leaves it set.
    app.search.filterMode.clear();
    if (!shell::CheckDatabase(app))
      return;
    if (SatzAnzahl(app.database) == 0) {
      shell::ErrorBox(app, "KEINEDATEN");
      return;
    }
    switch (AskForCriteria(app)) {
      case Step::kLeave:
        return;
      case Step::kSearch:
        // The break leaves the switch, not the loop, so the criteria dialog opens again after the
        // message.
        if (app.search.hitCount == 0) {
          shell::ErrorBox(app, "NICHTGEFUNDEN");
          break;
        }
        {
          const bool chosen = SearchResultList(app, printResult);
          // Set whether or not a hit was chosen. BrowseDialog needs it to step through recordIndex
          // instead of all records.
          app.search.filterMode = "FILTER";
          if (chosen) {
            // BrowseDialog expects this flag set, so that its first display fills the genre list.
            app.records.fillGenreList = true;
            BrowseDialog(app);
          }
        }
        break;
      case Step::kRecordList:
        // True means that the chosen record is already current and in the Arbeitssatz when the
        // change dialog starts.
        if (RecordSelectionList(app))
          records::SatzAendern(app);
        break;
    }
  }
}

}  // namespace rf::search
