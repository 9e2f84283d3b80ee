// Start-up in its fixed order: console, application directory, GUI service, start picture while
// the resources load, configuration files, main window.
#include "rfwin/startup.h"

#include <algorithm>
#include <limits>

#include "common/cp437.h"
#include "common/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/error_handler.h"
#include "shell/genre_file.h"
#include "shell/info_text.h"
#include "shell/printer_config.h"
#include "shell/window_title.h"

namespace rf::program {

namespace {

void FixPaths(App& app) {
  shell::State& shell = app.shell;
  // The configuration belongs to the directory the program was started in, not to the
  // directory that holds the program.
  shell.applicationDirectory = platform::CurrentDirectory();
  shell.druckerDatPath = platform::JoinPath(shell.applicationDirectory, "drucker.dat");
  shell.druckerCfgPath = platform::JoinPath(shell.applicationDirectory, "drucker.cfg");
  shell.hilfePath = platform::JoinPath(shell.applicationDirectory, "rfwin.hlp");
  shell.musikartPath = platform::JoinPath(shell.applicationDirectory, "musikart.dat");
}

// The start picture stays up while the resource files load. Returns the module of the main
// window.
gui::Handle LoadResources(App& app) {
  const gui::Handle picture = gui::LoadBitmapFile("TAVLO.BMP");
  int w = 0, h = 0;
  gui::GetBitmapSize(picture, w, h);
  const int shown_w = std::max(w - 35, 0), shown_h = std::max(h - 35, 0);
  const gui::Handle window = gui::CreateChildWindow(0, "", 5, 5, shown_w, shown_h);
  gui::DrawBitmap(window, picture, 5, 5, shown_w, shown_h, gui::kSrcCopy);
  const gui::Handle main_module = gui::LoadResourceFile("RF_HMEN3.RC");
  app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
  gui::DestroyWindow(window);
  return main_module;
}

}  // namespace

StartResult StartUp(App& app) {
  shell::State& shell = app.shell;
  app.console.Clear();
  FixPaths(app);

  gui::InitService("RESOURCE", 1);
  if (gui::GetServiceStatus() > 0)
    return StartResult::kNoService;

  shell.baseTitle = "Rillenfix für Windows"_cp;
  shell.windowTitle = shell.baseTitle + " - Lade Dialoge...";
  gui::CreateAppWindow(shell.windowTitle, 1, 1, 640, 480);
  const gui::Handle main_module = LoadResources(app);
  shell::SetWindowTitle(app, shell.baseTitle + " - [keine Datei]");

  app.console.WriteLine("Satzlänge: "_cp + DecimalText(static_cast<std::int64_t>(kRecordLength)));

  // Without its configuration the catalogue cannot work as the collector left it; the box
  // says which file and why, and the program ends rather than run on half loaded.
  try {
    shell::InfotextLaden(app);
    shell::MusikartenLaden(app);
    shell::LoadPrinterConfig(app);
  } catch (const platform::Failure& failure) {
    shell::HandleFailure(app, failure);
    return StartResult::kFailed;
  }

  const gui::Handle prepared = gui::PrepareResourceWindow(main_module, 0, "HAUPTMENUE");
  gui::FinishResourcePreparation(prepared);
  app.program.mainWindow = gui::CreateResourceWindow(main_module, "HAUPTMENUE");
  shell.event.text.assign(gui::kEventTextRoom, ' ');

  const std::uint64_t free_memory = platform::LargestFreeBlock();
  app.console.WriteLine("[Freier Speicher: ]" +
                        DecimalText(static_cast<std::int64_t>(std::min<std::uint64_t>(
                            free_memory, std::numeric_limits<std::int64_t>::max()))) +
                        " BYTES");
  return StartResult::kReady;
}

}  // namespace rf::program
