// The database check that a feature runs before it needs an open database ("KEINEDATEI", then
// the open dialog), and what save as leaves in the shared state, played through the headless
// display in this process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/cp437.h"
#include "gui/service.h"
#include "platform/files.h"
#include "rfwin/app.h"
#include "shell/database_dialogs.h"
#include "tests/acceptance/in_process_app.h"

namespace rf::shell {
namespace {

// The check runs in this process with its dialogs played through the headless display.
class DatabaseCheck : public testing::InProcessApp {
 protected:
  void Start(const std::string& scenario) { StartDisplay(scenario, "check.txt"); }
};

const std::string kKeineDatei =
    "expect dialog \"FEHLER\"\n"
    "expect text 1001 \"Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem Menüpunkt "
    "<DATEI-NEU> eine neue Datei an oder öffnen Sie eine Datei!\"\n"
    "click 1002\n";

TEST_F(DatabaseCheck, WithoutADatabaseItSaysSoAndOffersTheOpenDialog) {
  Start(kKeineDatei + "file \"neu\"\n");
  app_.shell.activityName = "EINGABE";
  EXPECT_TRUE(CheckDatabase(app_));
  EXPECT_EQ(app_.shell.databaseName, "NEU.DB");
  EXPECT_EQ(app_.shell.databaseDirectory, RealDir());
  EXPECT_EQ(app_.shell.activityName, "");  // the open dialog ran and opened one
  EXPECT_TRUE(DatenbankOffen(app_.database));
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"NEU.DB"}));
}

TEST_F(DatabaseCheck, CancellingTheOfferedDialogStopsTheCaller) {
  Start(kKeineDatei + "file \"\"\n");
  EXPECT_FALSE(CheckDatabase(app_));
  EXPECT_EQ(app_.shell.databaseName, "");
  EXPECT_EQ(app_.shell.activityName, "DATEINEU");
  EXPECT_FALSE(DatenbankOffen(app_.database));
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(DatabaseCheck, WithAnOpenDatabaseItShowsNothing) {
  // Any box or dialog would have to play a step; there is none, so the service would end.
  Start("");
  testing::WriteBytes(dir_ / "ALT.DB", std::string(892, 'a'));
  app_.shell.databaseName = "ALT.DB";
  app_.shell.databaseDirectory = RealDir();
  DatenbankOeffnen(app_.database, "ALT.DB");
  app_.shell.activityName = "EINGABE";
  EXPECT_TRUE(CheckDatabase(app_));
  EXPECT_EQ(app_.shell.activityName, "EINGABE");
  EXPECT_EQ(SatzAnzahl(app_.database), 1);
}

TEST_F(DatabaseCheck, SaveAsRestoresTheTitleAndLaterChangesReachTheCopyOnly) {
  Start("file \"kopie\"\n");
  std::string records;
  for (const char c : {'a', 'b', 'c'})
    records += std::string(892, c);
  testing::WriteBytes(dir_ / "NEU.DB", records);
  app_.shell.databaseName = "NEU.DB";
  app_.shell.databaseDirectory = RealDir();
  DatenbankOeffnen(app_.database, "NEU.DB");
  const std::string title = app_.shell.baseTitle + " - [NEU.DB]";
  app_.shell.windowTitle = title;
  gui::SetAppTitle(title);

  SaveDatabaseAs(app_);
  EXPECT_EQ(app_.shell.databaseName, "KOPIE.DB");
  EXPECT_EQ(app_.shell.windowTitle, title);
  EXPECT_EQ(testing::ReadBytes(dir_ / "KOPIE.DB"), records);
  EXPECT_EQ(std::string(app_.buffers.Arbeitssatz.bytes.data(), 892), std::string(892, 'c'));
  EXPECT_EQ(SatzAnzahl(app_.database), 3);
  EXPECT_EQ(app_.database.file->path(), "KOPIE.DB");

  // Later changes reach the copy only.
  Carrier changed;
  changed.SetText(kInterpret, "Neu dazu");
  SatzSchreiben(app_.database, 4, changed);
  EXPECT_EQ(testing::ReadBytes(dir_ / "KOPIE.DB"),
            records + std::string(changed.bytes.data(), 892));
  EXPECT_EQ(testing::ReadBytes(dir_ / "NEU.DB"), records);
}

}  // namespace
}  // namespace rf::shell
