// rf-show-dialogs: shows every window of the resource files named in RF_SHOW_FILES (blank
// separated, looked up as the service looks them up), one after the other, so that a browser test
// can look at each as the person sees it. The application's title, every edit and every list's
// lines are the text RF_SHOW_TEXT; the other texts are the resource's own. A window with a menu
// stays as the main window; each dialog stays until the person presses F2. It prints
// "shown NAME" once a window's texts are set, and "done" after the last.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "gui/data_files.h"
#include "gui/resources/resource.h"
#include "gui/service.h"

namespace {

using namespace rf::gui;

constexpr int kListLines = 12;
constexpr std::int16_t kVkF2 = 113;

std::string Setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

void FillTexts(Handle window, const rc::DialogTemplate& dialog, const std::string& text) {
  for (const rc::ControlTemplate& c : dialog.controls) {
    if (c.id == -1)
      continue;
    if (c.className == "EDIT") {
      SetWindowText(GetControl(window, c.id), text);
    } else if (c.className == "LISTBOX") {
      const Handle list = GetControl(window, c.id);
      for (int i = 0; i < kListLines; ++i)
        ListAddString(list, text);
    }
  }
}

void WaitForF2() {
  Event e;
  for (;;) {
    GetEvent(e);
    if (e.message == kWmKeyDown && e.wParam == kVkF2)
      return;
  }
}

void Run() {
  const std::string text = rf::Utf8ToCp437(Setting("RF_SHOW_TEXT", "ÄÖÜ gjpq"));
  CreateAppWindow(text, 1, 1, 640, 480);
  std::istringstream files(Setting("RF_SHOW_FILES", "RF_HMEN3.RC RFWIN.RC"));
  std::string file;
  while (files >> file) {
    const Handle module = LoadResourceFile(file);
    // The service parsed the file already, but tells nothing of what it holds.
    const rc::ResourceFile parsed = rc::LoadResources(FindDataFile(file).value_or(file));
    for (const rc::DialogTemplate& dialog : parsed.dialogs) {
      const bool main = !dialog.menu.empty();
      const Handle window = main ? CreateResourceWindow(module, dialog.name)
                                 : CreateDialogByName(module, dialog.name);
      FillTexts(window, dialog, text);
      std::cout << "shown " << dialog.name << std::endl;
      WaitForF2();
      if (!main)
        DestroyWindow(window);
    }
  }
  std::cout << "done" << std::endl;
  WaitForF2();
}

}  // namespace

int main() {
  InitService("RESOURCE", 1);
  if (GetServiceStatus() > 0) {
    ExitService();
    return 1;
  }
  int status = 0;
  try {
    Run();
  } catch (const ProgramEnd& end) {
    status = end.status();
  } catch (const std::exception& e) {
    std::cerr << "rf-show-dialogs: " << e.what() << std::endl;
    status = 2;
  }
  ExitService();
  return status;
}
