// The export dialog "EXPORTIEREN" and the file it writes.
#include "exchange/export_dialog.h"

#include "common/cp437.h"
#include "common/text.h"
#include "exchange/csv_export.h"
#include "exchange/ids/exportieren.h"
#include "exchange/presets.h"
#include "gui/service.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"
#include "shell/dialog_loop.h"
#include "shell/help.h"
#include "shell/window_title.h"

namespace rf::exchange {

namespace {

namespace ids = exportieren;

// Runs the export command from the database check to the closing notice. Exportieren gets the
// preset from ChoosePreset and a path from the save dialog, then tests the target before
// ExportFile writes it. Each early return lies ahead of ExportFile, so leaving either dialog or
// declining the question writes nothing. The activity name set at the start is used again in the
// console line.
constexpr int kFileRoomSize = 1024;
constexpr std::string_view kHelpKeyword = "$EXPORTIEREN";

// The preset chosen, or nothing when the dialog was left otherwise.
std::optional<Preset> ChoosePreset(records::App& app) {
  const gui::Handle dialog =
      shell::OpenDialog(app, "EXPORTIEREN", {ids::kExport, ids::kCancel, ids::kHelp});
  shell::SetFeatureTitle(app, "EXPORTIEREN");
  const gui::Handle tabelle = gui::GetControl(dialog, ids::kTabelleDeutsch);
  const gui::Handle rfc = gui::GetControl(dialog, ids::kCsvRfc4180);
  gui::SetCheck(tabelle, 1);
  gui::SetCheck(rfc, 0);
  const int count = SatzAnzahl(app.database);
  // substr(1) drops the character DecimalText puts ahead of the digits. The verb follows the
  // count: "1 Tonträger wird", "2 Tonträger werden".
  gui::SetWindowText(gui::GetControl(dialog, ids::kCount),
                     DecimalText(count).substr(1) + " Tonträger"_cp +
                         (count == 1 ? " wird" : " werden") + " exportiert.");
  gui::SetFocus(tabelle);

  const bool chosen = shell::RunAnswerDialog(app, ids::kExport, ids::kCancel, ids::kHelp);
  // Read before CloseDialog, while the control still exists; the value is discarded below when the
  // dialog was cancelled.
  const Preset preset = gui::GetCheck(rfc) == 1 ? kCsvRfc4180 : kTabelleDeutsch;
  shell::CloseDialog(app, dialog);
  if (!chosen)
    return std::nullopt;
  return preset;
}

// The database's file name with ".csv" for its extension.
std::string OfferedName(const records::App& app) {
  const std::string& file = app.shell.databaseFile;
  // "musik.db" gives "musik.csv"; without a dot rfind returns npos and the whole name is kept.
  return file.substr(0, file.rfind('.')) + ".csv";
}

}  // namespace

void Exportieren(records::App& app) {
  auto& shell = app.shell;
  shell.activityName = "EXPORTIEREN";
  if (!shell::CheckDatabase(app))
    return;
  shell.helpKeyword = std::string(kHelpKeyword);
  const std::optional<Preset> preset = ChoosePreset(app);
  if (!preset)
    return;

  // The same string takes the offered name into the dialog and brings the chosen path back.
  std::string room = std::string(kFileRoomSize, ' ') + OfferedName(app);
  std::string title_room;
  const std::string directory =
      shell.databaseDirectory.empty() ? platform::CurrentDirectory() : shell.databaseDirectory;
  const auto result = gui::SaveFileDialog(0, "*.CSV", "CSV-DATEI   *.CSV", 0, room, kFileRoomSize,
                                          title_room, directory, "Exportieren nach", 0, "csv");
  const std::string path = TextBereinigen(room);
  // Cancelled, or a path the room had to cut.
  if (path.empty() || result.error != 0)
    return;
  // Before the question: a file in use is no file to replace, whatever the answer.
  platform::RefuseIfInUse(path);
  // A length that is missing counts as 0, so a new or empty target skips the question.
  if (platform::FileLength(path).value_or(0) > 0) {
    if (!shell::QuestionBox(app, "DATEIDEL", {.file = platform::NameOf(path)}))
      return;
  }
  app.console.WriteLine("Dialog: " + shell.activityName + " " + std::string(preset->name) + " -> " +
                        path);
  ExportFile(app.database, *preset, path);
  shell::InfoBox2(app, "EXPORTFERTIG");
}

}  // namespace rf::exchange
