// The two database file dialogs, the copy behind "save as", and the database check.
#include "shell/database_dialogs.h"

#include <optional>

#include "common/cp437.h"
#include "common/text.h"
#include "gui/service.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "shell/boxes.h"
#include "shell/file_name.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::shell {

namespace {

// The platform's path limit: a room of 64 characters would cut ordinary paths.
constexpr int kFileRoomSize = 1024;
constexpr std::string_view kFilter = "*.DB";
constexpr std::string_view kCustomFilter = "RILLENFIX   *.DB";

std::string FileRoom(const App& app) {
  const std::string& name = app.shell.databaseName;
  return std::string(kFileRoomSize, ' ') + (name.empty() ? std::string("*.db") : name);
}

// The directory the open database lies in; the process's own when the dialog gave none.
std::string DatabaseDirectory(const App& app) {
  return app.shell.databaseDirectory.empty() ? platform::CurrentDirectory()
                                             : app.shell.databaseDirectory;
}

// Files are opened by their bare names, so the process follows the database's directory.
void EnterDirectory(App& app, const std::string& directory) {
  if (directory.empty())
    return;
  platform::ChangeDirectory(directory);
  app.shell.databaseDirectory = directory;
}

// The name becomes current only once its file is open: no failure leaves a name in the title
// for a database that is not there. `file` is its name on disk in the current directory.
void OpenAsCurrent(App& app, const std::string& name, const std::string& file) {
  DatenbankOeffnen(app.database, file);
  app.shell.databaseName = name;
  app.shell.databaseFile = file;
}

void ForgetCurrent(App& app) {
  app.shell.databaseName.clear();
  app.shell.databaseFile.clear();
}

}  // namespace

void OpenOrCreateDatabase(App& app) {
  auto& shell = app.shell;
  const std::string previous_name = shell.databaseName;
  const std::string previous_file = shell.databaseFile;
  std::string room = FileRoom(app);
  std::string title_room;
  const std::string start = DatabaseDirectory(app);

  DatenbankSchliessen(app.database);
  ForgetCurrent(app);
  const auto result = gui::OpenFileDialog(0, kFilter, kCustomFilter, 0, room, kFileRoomSize,
                                          title_room, start, "Datei öffnen/anlegen"_cp, 0, "");
  const auto chosen = DatabasePathFrom(room);

  if (!chosen) {
    if (!previous_name.empty())
      OpenAsCurrent(app, previous_name, previous_file);
    return;
  }
  // A path the room had to cut names some other file; no database is open then.
  if (result.error != 0)
    return;

  EnterDirectory(app, chosen->directory);
  OpenAsCurrent(app, chosen->name, DatabaseFileIn("", *chosen));
  if (!previous_name.empty() && chosen->name != previous_name) {
    const auto& file = *app.database.file;
    app.console.WriteLine("Pfad      : " + shell.databaseDirectory);
    app.console.WriteLine("Datei     : " + shell.databaseName);
    app.console.WriteLine("Dateilänge: "_cp +
                          DecimalText(static_cast<std::int64_t>(file.Length())) + " Bytes");
    app.console.WriteLine("Datensätze: "_cp + DecimalText(SatzAnzahl(app.database)));
  }
}

void SaveDatabaseAs(App& app) {
  auto& shell = app.shell;
  shell.activityName = "SPEICHERN UNTER";
  if (shell.databaseName.empty())
    return;

  const std::string previous_name = shell.databaseName;
  const std::string previous_file = shell.databaseFile;
  const std::string previous_directory = DatabaseDirectory(app);
  std::string room = FileRoom(app);
  std::string title_room;
  const auto result =
      gui::SaveFileDialog(0, kFilter, kCustomFilter, 0, room, kFileRoomSize, title_room,
                          previous_directory, "Datei speichern unter", 0, "");
  const auto chosen = DatabasePathFrom(room);
  // Cancelled, or a path the room had to cut: the previous database stays current.
  if (!chosen || result.error != 0)
    return;

  const std::string directory = chosen->directory.empty() ? previous_directory : chosen->directory;
  const std::string file = DatabaseFileIn(directory, *chosen);
  if (file == previous_file && directory == previous_directory)
    return;

  // Also under the same name in another directory: replacing a file that holds records,
  // even if only its first records, loses them, so the user is asked either way.
  // The open database reached through a linked directory is no other program's file either.
  const std::string target = platform::JoinPath(directory, file);
  if (app.database.file->LiesAt(target))
    return;
  platform::RefuseIfInUse(target);
  if (platform::FileLength(target).value_or(0) > 0) {
    if (!QuestionBox(app, "DATEIDEL", {.file = chosen->name}))
      return;
    app.console.WriteLine("Dialog: " + shell.activityName + " Datei <" + chosen->name +
                          "> überschreiben..."_cp);
  }
  DatenbankKopieren(app, directory, file, chosen->name);
}

void DatenbankKopieren(App& app, const std::string& target_directory,
                       const std::string& target_file, const std::string& target_name) {
  auto& shell = app.shell;
  const std::string remembered_title = shell.windowTitle;
  SetWindowTitle(app, shell.baseTitle + "DATENBANK KOPIEREN");

  // The copy is locked from its creation on and stays open as the new database, so that no
  // other program can open it between the rename and its use.
  Database to;
  {
    platform::PendingFile copy(platform::JoinPath(target_directory, target_file));
    copy.Write([&app, &to](const std::string& temporary) {
      DatenbankOeffnen(to, temporary, platform::Durability::kAtFlush);
      const Database& from = app.database;
      const int n = SatzAnzahl(from);
      Carrier& record = app.buffers.Arbeitssatz;
      for (int i = 1; i <= n; ++i) {
        SatzLesen(from, static_cast<std::int16_t>(i), record);
        SatzSchreiben(to, static_cast<std::int16_t>(i), record);
      }
    });
    copy.PutInPlace();
  }

  EnterDirectory(app, target_directory);
  DatenbankUebernehmen(app.database, to, target_file);
  app.shell.databaseName = target_name;
  app.shell.databaseFile = target_file;
  SetWindowTitle(app, remembered_title);
}

bool CheckDatabase(App& app) {
  auto& shell = app.shell;
  const bool offered = shell.databaseName.empty();
  if (offered) {
    ErrorBox(app, "KEINEDATEI");
    shell.activityName = "DATEINEU";
    OpenOrCreateDatabase(app);
  }
  if (shell.databaseName.empty())
    return false;
  if (offered)
    shell.activityName.clear();
  return true;
}

}  // namespace rf::shell
