// An App of this process in a temporary directory, which is the current directory, for the
// tests that call a feature the way its callers do and play its dialogs through the headless
// display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/console.h"
#include "rfwin/app.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf::testing {

class InProcessApp : public ::testing::Test {
 protected:
  InProcessApp() : console_(trace_, false), app_(console_) {}
  ~InProcessApp() override {
    if (displayStarted_)
      gui::ExitService();
  }

  // A test whose scenario was not played to its end did not see what it expects: a box that
  // never came, a dialog that closed early.
  void TearDown() override {
    if (displayStarted_ && !HasFatalFailure())
      ExpectScenarioPlayed();
  }

  // Every step of the scenario was played: the next poll finds none left and ends the program,
  // as after a person's last step. A step left over is played there and fails, or is reported.
  static void ExpectScenarioPlayed() {
    gui::Event event;
    try {
      gui::GetEvent(event);
      ADD_FAILURE() << "the scenario has steps left";
    } catch (const gui::ProgramEnd& end) {
      EXPECT_EQ(end.status(), 0) << "a step left over in the scenario failed";
    }
  }

  // The service playing `scenario` (named `name` in its complaints), the application window
  // and the dialog resources, as start-up leaves them.
  void StartDisplay(const std::string& scenario, const std::string& name) {
    gui::headless::UseScenario(scenario, name);
    gui::InitService("RESOURCE", 1);
    ASSERT_EQ(gui::GetServiceStatus(), 0);
    displayStarted_ = true;
    app_.shell.baseTitle = "Rillenfix für Windows"_cp;
    gui::CreateAppWindow(app_.shell.baseTitle, 1, 1, 640, 480);
    app_.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
  }

  // The directory as the program names it.
  std::string RealDir() const { return std::filesystem::canonical(dir_.path()).string(); }

  // Writes the file and opens it as the current database, under the name given.
  void OpenDatabase(const std::string& name, const std::string& bytes) {
    dir_.Write(name, bytes);
    app_.shell.databaseName = name;
    app_.shell.databaseDirectory = RealDir();
    DatenbankOeffnen(app_.database, name);
  }

  std::vector<std::string> Trace() const {
    std::vector<std::string> lines;
    std::istringstream in(trace_.str());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

  TempDir dir_;
  CurrentDirectory inside_{dir_.path()};
  std::ostringstream trace_;
  platform::Console console_;
  App app_;

 private:
  bool displayStarted_ = false;
};

}  // namespace rf::testing
