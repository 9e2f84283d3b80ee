// The command loop of the main window "HAUPTMENUE": the only caller of the features.
#include "rfwin/command_loop.h"

#include "catalogue/catalogue_export.h"
#include "catalogue/statistics_view.h"
#include "common/text.h"
#include "exchange/export_dialog.h"
#include "exchange/import_dialog.h"
#include "printing/channel.h"
#include "printing/list_options.h"
#include "printing/printer_selection.h"
#include "printing/search_print.h"
#include "records/database_sort.h"
#include "records/genre_entry.h"
#include "records/genre_search.h"
#include "records/title_entry.h"
#include "rfwin/ids/hauptmenue.h"
#include "search/browse.h"
#include "search/search_dialog.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"
#include "shell/error_handler.h"
#include "shell/exit_question.h"
#include "shell/help.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::program {

namespace {

namespace ids = hauptmenue;

void ProgramInformation(App& app) {
  shell::ProgramInfoBox(app);
}

// Command 21: carrier after carrier from a fresh mask; the database is sorted afterwards while
// the pending sort is on.
void DiscTitleEntry(App& app) {
  app.console.Clear();
  app.shell.activityName = "EINGABE";
  records::MaskeLeeren(app);
  records::SatzLeeren(app);
  app.records.maskFilled = false;
  // The title entry comes back to its mask by itself after the tracks, so it always ends
  // cancelled or without a database.
  if (records::TitelEingabe(app) == records::EntryEnd::kCancelled && app.program.pendingSort)
    records::DatenbankSortieren(app);
}

// Command 23: sorting at once ends the sorting after every entry.
void SortDatabase(App& app) {
  app.program.pendingSort = false;
  records::DatenbankSortieren(app);
}

// Command 22: a new search starts without the artist and title of the last one; its track and
// label texts stay.
void FindCarriers(App& app) {
  app.search.artistText.clear();
  app.search.titleText.clear();
  search::SearchDialog(app, [&app] { printing::PrintSearchResult(app); });
}

// Command 31: every record from the first. The filter mode is set too: a failure in the middle
// of a search-result browse would leave it on, and this browse would walk stale hits.
void ShowCarriers(App& app) {
  app.currentRecordNumber = 1;
  app.records.fillGenreList = true;
  app.search.filterMode.clear();
  if (shell::CheckDatabase(app))
    search::BrowseDialog(app);
}

// Command 16: an import adds carriers as the title entry does, so the pending sort follows it.
void ImportCarriers(App& app) {
  if (exchange::Importieren(app) && app.program.pendingSort)
    records::DatenbankSortieren(app);
}

struct Command {
  int number;
  void (*run)(App&);
};

// A feature as the table runs it: each takes the App of its own layer.
template <auto feature>
void Run(App& app) {
  feature(app);
}

// Menu commands from ids::kFirstCommand to ids::kLastCommand that are not listed are accepted
// and do nothing.
constexpr Command kCommands[] = {
    {ids::kOpenOrCreate, Run<shell::OpenOrCreateDatabase>},
    {ids::kSaveAs, Run<shell::SaveDatabaseAs>},
    {ids::kExport, Run<exchange::Exportieren>},
    {ids::kImport, Run<ImportCarriers>},
    {ids::kTitleEntry, Run<DiscTitleEntry>},
    {ids::kGenreEntry, Run<records::MusikartEingabe>},
    {ids::kSearch, Run<FindCarriers>},
    {ids::kGenreSearch, Run<records::MusikartSuchen>},
    {ids::kSortDatabase, Run<SortDatabase>},
    {ids::kShowCarriers, Run<ShowCarriers>},
    {ids::kListOptions, Run<printing::ListOptionsDialog>},
    {ids::kStatistics, Run<catalogue::StatistikZeigen>},
    {ids::kCatalogueFile, Run<catalogue::KatalogFuerUnterwegs>},
    {ids::kProgramInformation, Run<ProgramInformation>},
    {ids::kHelpIndex, Run<shell::HelpIndex>},
    {ids::kPrinterSelection, Run<printing::PrinterSelectionDialog>},
};

void RunCommand(App& app, std::int16_t number) {
  for (const Command& command : kCommands) {
    if (command.number == number) {
      command.run(app);
      return;
    }
  }
}

bool IsMenuCommand(int id) {
  return (id >= ids::kFirstCommand && id <= ids::kLastCommand) || id == ids::kGenreEntry ||
         id == ids::kGenreSearch;
}

// What the loop carries from one command to the next.
struct LoopState {
  gui::Handle eventWindow = 0;  // of the event that last left the wait: the focus goes back there
  // The command chosen last; the trace shows it again when the close box leaves the wait.
  std::int16_t commandNumber = 0;
};

// Polls until the person chooses a command, which becomes loop.commandNumber, or closes the
// main window: then true.
bool WaitForCommand(App& app, LoopState& loop) {
  shell::State& shell = app.shell;
  gui::Event& event = shell.event;
  bool close = false;
  for (;;) {
    gui::GetEvent(event);
    if (event.message == gui::kWmSysCommand && event.wParam == gui::kScClose) {
      close = true;
      break;
    }
    if (event.message == gui::kWmCommand) {
      if (IsMenuCommand(event.wParam)) {
        loop.commandNumber = event.wParam;
        break;
      }
      if (event.wParam == ids::kSortAfterEveryEntry)
        app.program.pendingSort = true;
      continue;
    }
    // An empty poll keeps the last wParam, so a key is seen until the wait is left.
    const ids::FunctionKey* key = nullptr;
    for (const ids::FunctionKey& k : ids::kFunctionKeys) {
      if (k.virtualKey == event.wParam)
        key = &k;
    }
    if (key != nullptr) {
      loop.commandNumber = static_cast<std::int16_t>(key->command);
      break;
    }
  }
  loop.eventWindow = event.window;
  return close;
}

void SetLoopTitle(App& app) {
  const shell::State& shell = app.shell;
  shell::SetWindowTitle(app, shell.databaseName.empty()
                                 ? shell.baseTitle + " - [keine Datei] -"
                                 : shell.baseTitle + " - [" + shell.databaseName + "]");
}

// One pass from the top of the loop to the end of a command. Returns false when the program
// is to end.
bool CommandCycle(App& app, LoopState& loop) {
  shell::State& shell = app.shell;
  shell.event.wParam = 0;
  SetLoopTitle(app);
  gui::SetFocus(loop.eventWindow);
  const bool close = WaitForCommand(app, loop);
  app.console.WriteLine("HAUPTSTEUERUNG-MSG EXIT...  Msg: " + DecimalText(shell.event.message) +
                        "  wp: " + DecimalText(shell.event.wParam) +
                        " HM-Nr.: " + DecimalText(loop.commandNumber));
  if (close) {
    if (shell::ExitQuestion(app))
      return false;
    shell.event.wParam = 0;
    return true;
  }
  if (loop.commandNumber == ids::kExit)
    return !shell::ExitQuestion(app);
  RunCommand(app, loop.commandNumber);
  return true;
}

}  // namespace

void CommandLoop(App& app) {
  // Before the first command the focus goes to the main window.
  LoopState loop{.eventWindow = app.program.mainWindow};
  for (;;) {
    try {
      if (!CommandCycle(app, loop))
        return;
    } catch (const platform::Failure& failure) {
      // A printer failure ends its job at once, before the box says why.
      printing::AbandonPrintOutput(app);
      shell::HandleFailure(app, failure);
      // A database whose file could not be opened again once it was replaced is closed, and
      // the title must not go on naming it.
      if (!DatenbankOffen(app.database))
        app.shell.databaseName.clear();
    }
  }
}

void EndProgram(App& app) {
  DatenbankSchliessen(app.database);
  app.printer.printerTable.reset();
  gui::ExitService();
}

}  // namespace rf::program
