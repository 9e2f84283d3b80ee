/*
 * Runs the export as one straight sequence: make sure a database is open, ask for a file, settle
 * its final name, ask before replacing, then write. Each early return comes before
 * KatalogSchreiben, so a cancelled dialog or a refused question leaves the disk as it was. What
 * the dialog hands back is cleaned and completed first, and the later steps use only that finished
 * path.
 */
#include "catalogue/catalogue_export.h"

#include <chrono>
#include <string>

#include "catalogue/catalogue_file.h"
#include "common/cp437.h"
#include "common/text.h"
#include "gui/service.h"
#include "platform/files.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"

namespace rf::catalogue {
namespace {

constexpr int kFileRoomSize = 1024;
constexpr std::string_view kEnding = ".html";

bool EndsInHtml(std::string_view name) {
  // The strict comparison wants at least one character before the ending: "A.HTML" passes, while a
  // bare ".html" does not and becomes ".html.html".
  return name.size() > kEnding.size() &&
         UpperCase(name.substr(name.size() - kEnding.size())) == UpperCase(kEnding);
}

// SAMMLUNG.DB -> SAMMLUNG.html
std::string OfferedName(const std::string& database) {
  const auto dot = database.rfind('.');
  return (dot == std::string::npos ? database : database.substr(0, dot)) + std::string(kEnding);
}

}  // namespace

void KatalogFuerUnterwegs(shell::App& app) {
  app.shell.activityName = "KATALOG";
  if (!shell::CheckDatabase(app))
    return;
  const std::string directory = app.shell.databaseDirectory.empty() ? platform::CurrentDirectory()
                                                                    : app.shell.databaseDirectory;
  std::string room = std::string(kFileRoomSize, ' ') + OfferedName(app.shell.databaseName);
  std::string title_room;
  const gui::FileDialogResult result =
      gui::SaveFileDialog(0, "*.html", "KATALOG   *.html", 0, room, kFileRoomSize, title_room,
                          directory, "Katalog für unterwegs speichern"_cp, 0, "html");
  std::string path = TextBereinigen(room);
  if (path.empty() || result.error != 0)
    return;
  if (!EndsInHtml(platform::NameOf(path)))
    path += kEnding;
  const std::string name = platform::NameOf(path);
  // Asked only after the ending is added, so the question concerns the file that will really be
  // replaced: "LISTE" is checked as "LISTE.html".
  if (platform::FileExists(path) && !shell::QuestionBox(app, "DATEIDEL", {.file = name}))
    return;
  app.console.WriteLine("Routine: KATALOG... " + path);
  KatalogSchreiben(app.database, app.shell.databaseName, path, std::chrono::system_clock::now());
  app.console.WriteLine("Katalog geschrieben: " + path);
}

}  // namespace rf::catalogue
