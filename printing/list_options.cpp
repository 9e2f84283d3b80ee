// The list options dialog and the list job it starts.
#include "printing/list_options.h"

#include <array>
#include <string>

#include "common/cp437.h"
#include "platform/clock.h"
#include "printing/channel.h"
#include "printing/grouped_lists.h"
#include "printing/ids/listfunk.h"
#include "printing/start_record_selection_list.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/help.h"
#include "shell/window_title.h"

namespace rf::printing {

namespace {

namespace ids = listfunk;

struct ListKind {
  int button;
  std::string mode;
  std::string titlePrefix;
};

// When several are checked, the first one here wins.
const std::array<ListKind, 3>& ListKinds() {
  static const std::array<ListKind, 3> kinds = {{
      {ids::kComplete, "ALLE", "PLATTEN-LISTE KOMPLETT VOM: "},
      {ids::kExtended, "LABEL", "PLATTEN-LISTE ERWEITERT VOM: "},
      {ids::kArtistTitle, "IT", "PLATTEN-LISTE INTERPRET/TITEL VOM: "},
  }};
  return kinds;
}

struct Grouping {
  int button;
  std::string description;  // shown under the buttons when the grouping is clicked
  std::string grouping;
  std::string sortMode;
  std::string titleSuffix;
};

// When several are checked, the first one here wins; with none, the list is the first one's.
const std::array<Grouping, 5>& Groupings() {
  static const std::array<Grouping, 5> groupings = {{
      {ids::kNormal, "Gruppierung: Tonträger - Interpret - Titel"_cp, "STANDARD", "NORMAL", ""},
      {ids::kGruppe1, "Gruppierung: Musik - Tonträger - Interpret"_cp, "GRUPPE1", "GRUPPE1",
       "  - gruppiert"},
      {ids::kGruppe2, "Gruppierung: Label - Tonträger - Interpret"_cp, "GRUPPE2", "GRUPPE2",
       "  - gruppiert -Label-"},
      {ids::kGruppe3, "Gruppierung: Tonträger - Label - Interpret"_cp, "GRUPPE3", "GRUPPE3",
       "  - gruppiert -Tonträger-LABEL-"_cp},
      {ids::kNormal1, "Gruppierung: Interpret - Titel", "STANDARD1", "NORMAL1",
       "  - gruppiert -Interpret-Titel-"},
  }};
  return groupings;
}

constexpr std::array<int, 8> kOptionButtons = {
    ids::kExtended, ids::kComplete, ids::kArtistTitle, ids::kNormal1,
    ids::kNormal,   ids::kGruppe1,  ids::kGruppe2,     ids::kGruppe3,
};

// The first row of the table whose button is checked, or nullptr.
template <typename Row, std::size_t N>
const Row* FirstChecked(gui::Handle dialog, const std::array<Row, N>& table) {
  for (const Row& row : table) {
    if (gui::GetCheck(gui::GetControl(dialog, row.button)) != 0)
      return &row;
  }
  return nullptr;
}

// "LISTFUNK" until Cancel, the close box, or OK with a list kind; true for the last, and the
// options are read then.
bool ChooseListOptions(App& app) {
  const gui::Handle dialog =
      shell::OpenDialog(app, "LISTFUNK", {ids::kPrint, ids::kCancel, ids::kHelp});
  shell::SetFeatureTitle(app, "LISTENOPTIONEN");
  for (const int button : kOptionButtons)
    gui::SetCheck(gui::GetControl(dialog, button), 0);
  const gui::Handle description = gui::GetControl(dialog, ids::kGroupingText);
  gui::SetFocus(gui::GetControl(dialog, ids::kExtended));

  bool print = false;
  shell::DialogReactions reactions;
  reactions.close = true;  // as Cancel
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    switch (id) {
      case ids::kPrint:
        // Without a list kind there is nothing to print, and the dialog stays as it is.
        print = !ReadListOptions(app, dialog);
        return print;
      case ids::kCancel:
        return true;
      case ids::kHelp:
        // The topic only through the button: F1 is no key of this dialog.
        app.shell.helpKeyword = "$LISTENOPTIONEN";
        shell::KeywordHelp(app);
        app.shell.helpKeyword.clear();
        return false;
      default:
        for (const Grouping& g : Groupings()) {
          if (g.button == id)
            gui::SetWindowText(description, g.description);
        }
        return false;
    }
  };
  shell::RunDialogLoop(app, reactions);
  shell::CloseDialog(app, dialog);
  return print;
}

}  // namespace

bool ReadListOptions(App& app, gui::Handle dialog) {
  const ListKind* kind = FirstChecked(dialog, ListKinds());
  if (kind == nullptr)
    return true;
  const Grouping* grouping = FirstChecked(dialog, Groupings());
  if (grouping == nullptr)
    grouping = &Groupings().front();

  PrintJob& job = app.printJob;
  job.mode = kind->mode;
  job.title = kind->titlePrefix + platform::DateText() + grouping->titleSuffix;
  job.grouping = grouping->grouping;
  app.records.sortMode = grouping->sortMode;
  app.console.WriteLine("Gruppierung: " + job.grouping);
  app.console.WriteLine("Sortierung : " + app.records.sortMode);
  return false;
}

void RunListJob(App& app) {
  PrintJob& job = app.printJob;
  // Also after No and after a printer failure, so the next sort without a mode of its own is
  // the plain one.
  struct SortModeReset {
    std::string& sortMode;
    ~SortModeReset() { sortMode = "NORMAL"; }
  } reset{app.records.sortMode};

  job.aborted = false;
  job.pageNumber = 1;
  job.lineCount = 0;
  if (!PageQuestion(app, "SEITENEU", job.pageNumber))
    return;
  PrintGroupedList(app);
}

void ListOptionsDialog(App& app) {
  for (;;) {
    app.shell.activityName = "LISTENOPTIONEN";
    if (app.shell.databaseName.empty()) {
      shell::ErrorBox(app, "KEINEDATEI");
      return;
    }
    if (!ChooseListOptions(app))
      return;
    if (StartRecordSelectionList(app)) {
      RunListJob(app);
      return;
    }
  }
}

}  // namespace rf::printing
