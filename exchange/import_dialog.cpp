// The import: the file dialog, the dialog "IMPORTIEREN" with what the check found, and the
// replacement of the database once the person takes it.
#include "exchange/import_dialog.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/text.h"
#include "exchange/csv_import.h"
#include "exchange/ids/importieren.h"
#include "gui/service.h"
#include "platform/files.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"
#include "shell/dialog_loop.h"
#include "shell/help.h"
#include "shell/window_title.h"

namespace rf::exchange {

namespace {

namespace ids = importieren;

// Takes a chosen CSV file through a check and a preview to the change of the database. Importieren
// reads the file into one ImportPlan, ShowPlan puts its figures and the genres into the dialog,
// and ChosenGenre reads the selection back. The same constant plan then goes to ImportAusfuehren,
// so the import works from what was shown. That call is reached only after the dialog has been
// accepted and when the plan holds at least one carrier.
constexpr int kFileRoomSize = 1024;
constexpr std::string_view kHelpKeyword = "$IMPORTIEREN";

// substr(1) drops the character DecimalText sets ahead of the digits, so the number can follow a
// label and its blank directly.
std::string Count(std::size_t n) {
  return DecimalText(static_cast<std::int64_t>(n)).substr(1);
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case ';':
      return "Semikolon";
    case '\t':
      return "Tabulator";
    // Any separator other than the two above is shown as a comma.
    default:
      return "Komma";
  }
}

std::string KindText(const ImportPlan& plan) {
  // Starting with a std::string makes each + a concatenation; two bare literals could not be
  // added.
  return std::string("Format: ") +
         (plan.source == Source::kDiscogs ? "Discogs-Sammlung" : "Spalten des Katalogs") + ", " +
         std::string(EncodingName(plan.encoding)) + ", Trennzeichen " +
         SeparatorName(plan.separator);
}

std::string Joined(const std::vector<std::string>& names) {
  if (names.empty())
    return "keine";
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Fills the dialog with the plan; returns the genre list.
gui::Handle ShowPlan(records::App& app, gui::Handle dialog, const std::string& file,
                     const ImportPlan& plan) {
  auto text = [dialog](int id, const std::string& value) {
    gui::SetWindowText(gui::GetControl(dialog, id), value);
  };
  text(ids::kFile, "Datei: " + file);
  text(ids::kKind, KindText(plan));
  text(ids::kTaken, "Übernommen werden: "_cp + Count(plan.carriers.size()) + " Tonträger"_cp);
  text(ids::kDuplicates,
       "Schon vorhanden (doppelt): " + Count(static_cast<std::size_t>(plan.duplicates)));
  text(ids::kCut, "Gekürzte Texte: "_cp + Count(static_cast<std::size_t>(plan.cutTexts)));
  text(ids::kReplaced,
       "Zeichen, die zu \"?\" werden: " + Count(static_cast<std::size_t>(plan.replacedCharacters)));
  text(ids::kIgnoredColumns, "Nicht übernommene Spalten: "_cp + Joined(plan.ignoredColumns));
  text(ids::kUnreadableCount, "Nicht lesbare Zeilen: " + Count(plan.unreadable.size()));
  const gui::Handle lines = gui::GetControl(dialog, ids::kUnreadable);
  gui::ListReset(lines);
  for (const UnreadableLine& line : plan.unreadable)
    gui::ListAddString(lines,
                       "Zeile " + Count(static_cast<std::size_t>(line.line)) + ": " + line.reason);
  const gui::Handle genres = gui::GetControl(dialog, ids::kGenres);
  gui::ListReset(genres);
  gui::ListAddString(genres, "(keine)");
  for (const std::string& genre : app.genres.Musikartliste)
    gui::ListAddString(genres, genre);
  gui::ListSetSel(genres, 0, 1);
  return genres;
}

// The genre chosen in the list; "" for "(keine)" or none.
std::string ChosenGenre(gui::Handle genres) {
  const int line = gui::ListGetCurSel(genres);
  // A negative index, as for no selection, is treated like entry 0.
  if (line <= 0)
    return "";
  // A buffer of kGenreRoom characters for ListGetText to write into; TextBereinigen cleans the
  // result before it is returned.
  std::string room(ids::kGenreRoom, ' ');
  gui::ListGetText(genres, line, room);
  return TextBereinigen(room);
}

}  // namespace

bool Importieren(records::App& app) {
  auto& shell = app.shell;
  shell.activityName = "IMPORTIEREN";
  if (!shell::CheckDatabase(app))
    return false;
  shell.helpKeyword = std::string(kHelpKeyword);

  std::string room = std::string(kFileRoomSize, ' ') + "*.csv";
  std::string title_room;
  // Without a directory for the database the file dialog starts in the current one.
  const std::string directory =
      shell.databaseDirectory.empty() ? platform::CurrentDirectory() : shell.databaseDirectory;
  const auto result =
      gui::OpenFileDialog(0, "*.CSV;*.TXT", "CSV-DATEI   *.CSV", 0, room, kFileRoomSize, title_room,
                          directory, "Datei importieren", 0, "");
  const std::string path = TextBereinigen(room);
  if (path.empty() || result.error != 0)
    return false;

  // The whole file is read and planned here, so a Failure while reading ends the command before
  // "IMPORTIEREN" opens.
  const ImportPlan plan = PlanImport(app.database, platform::ReadFile(path));
  if (plan.TooMany()) {
    shell::ErrorBox(app, "IMPORTVOLL",
                    {.records = plan.stored, .added = static_cast<int>(plan.carriers.size())});
    return false;
  }

  const gui::Handle dialog =
      shell::OpenDialog(app, "IMPORTIEREN", {ids::kTake, ids::kCancel, ids::kHelp});
  shell::SetFeatureTitle(app, "IMPORTIEREN");
  const gui::Handle genres = ShowPlan(app, dialog, platform::NameOf(path), plan);
  gui::SetFocus(gui::GetControl(dialog, ids::kTake));

  const bool take = shell::RunAnswerDialog(app, ids::kTake, ids::kCancel, ids::kHelp);
  // The list belongs to the dialog, so the choice is fetched before CloseDialog, even when the
  // import is then declined.
  const std::string genre = ChosenGenre(genres);
  shell::CloseDialog(app, dialog);
  if (!take) {
    app.console.WriteLine("Abbruch -> Dialog: " + shell.activityName);
    return false;
  }
  // Nothing to take is nothing written, and no notice says otherwise.
  if (plan.carriers.empty())
    return false;
  // A Failure thrown here passes to the caller, so the console line and the notice below appear
  // only after a completed import.
  ImportAusfuehren(app.database, plan, genre);
  app.console.WriteLine("Dialog: " + shell.activityName + " " + Count(plan.carriers.size()) +
                        " Datensätze hinzugefügt"_cp);
  shell::InfoBox2(app, "IMPORTFERTIG");
  return true;
}

}  // namespace rf::exchange
