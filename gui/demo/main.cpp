// rfgui-demo: a small program of the GUI service, not the catalogue. It opens a start picture, a
// main window with a menu and a dialog with every kind of control, and echoes each event on the
// standard output, so that a scenario or a person can drive every control and a test can read
// what the service reported. Commands 31 to 34 feed a known stream to the printer view.
// docs/scenarios.md lists its resources and identifiers.
#include <cstdlib>
#include <iostream>
#include <string>

#include "common/text.h"
#include "gui/demo/long_list.h"
#include "gui/demo/print_sample.h"
#include "gui/headless/scenario.h"
#include "gui/service.h"

namespace {

// The "Volle Liste" holds the database's limit of lines, or RFDEMO_LINES of them (1 to 32,767)
// for a benchmark that measures several sizes.
int FullListLines() {
  // Unset, non-numeric or out-of-range values all end in the default: atoi gives 0 for "abc", and
  // 0 fails the range test just as 40000 does, while "500" gives 500 lines.
  const char* v = std::getenv("RFDEMO_LINES");
  const int n = v != nullptr ? std::atoi(v) : 0;
  return n >= 1 && n <= 32767 ? n : 32767;
}

using namespace rf::gui;
using rf::gui::headless::Quoted;

constexpr int kFileRoom = 255;

// Zero means that no such window exists yet, or no longer. WindowName reads both; g_main also
// takes the focus back in Run.
Handle g_main = 0, g_dialog = 0;

std::string WindowName(Handle window) {
  // The test against 0 keeps an event without a window from being named DEMOHAUPT while g_main is
  // still 0; it is echoed as "0" instead.
  if (window == g_main && window != 0)
    return "DEMOHAUPT";
  if (window == g_dialog && window != 0)
    return "DEMODIALOG";
  return std::to_string(window);
}

void Echo(const Event& e) {
  // std::endl flushes each line, so a reader on a pipe sees the event before the program waits for
  // the next one.
  std::cout << "event " << e.message << " " << e.wParam << " " << e.keyWord1 << " " << e.keyWord2
            << " " << WindowName(e.window) << std::endl;
}

std::string TextOf(Handle control) {
  std::string room(256, ' ');
  GetWindowText(control, room);
  return rf::TextBereinigen(room);
}

std::string ChooseFile(bool save) {
  // One string serves both ways: it goes in as 64 blanks followed by "*.db", and the path is read
  // back from it after the call.
  std::string room = std::string(64, ' ') + "*.db";
  std::string title;
  // The title "Datei \x94" is split before "ffnen" because a hex escape takes in every hex digit
  // that follows, and f is one.
  const auto result =
      save ? SaveFileDialog(0, "*.DB;*.TXT", "DEMO   *.DB", 0, room, kFileRoom, title, "",
                            "Datei speichern unter", 0, "")
           : OpenFileDialog(0, "*.DB;*.TXT", "DEMO   *.DB", 0, room, kFileRoom, title, "",
                            "Datei \x94"  // ö in CP437, as every text crosses the service
                            "ffnen",
                            0, "");
  const std::string path = rf::TextBereinigen(room);
  std::cout << "file " << Quoted(path) << " error " << result.error << std::endl;
  return path;
}

void PrintState(Handle dialog) {
  // Everything goes on one line as pairs of identifier and value: quoted texts first, then check
  // states, then list selections. The dialog must still exist, since each value is fetched from
  // its control.
  std::cout << "ok";
  for (int id : {101, 104, 105, 143})
    std::cout << " " << id << " " << Quoted(TextOf(GetControl(dialog, id)));
  for (int id : {111, 112, 113, 114, 120, 121, 141}) {
    std::cout << " " << id << " " << GetCheck(GetControl(dialog, id));
  }
  for (int id : {130, 131})
    std::cout << " " << id << " " << ListGetCurSel(GetControl(dialog, id));
  std::cout << std::endl;
}

void RunDialog(Handle module) {
  // g_dialog is set before the first GetEvent, so that Echo can already name the window of the
  // first event.
  const Handle d = g_dialog = CreateDialogByName(module, "DEMODIALOG");
  const Handle artist = GetControl(d, 101), chosen = GetControl(d, 104);
  const Handle list = GetControl(d, 130), genres = GetControl(d, 131);
  const Handle by_hand = GetControl(d, 121), dat = GetControl(d, 114);
  for (const char* genre : {"Blues", "Country", "Jazz"})
    ListAddString(genres, genre);
  ListSetSel(genres, 1, 1);
  SetCheck(GetControl(d, 111), 1);
  SetFocus(artist);
  bool long_title = false;
  Event e;
  for (;;) {
    GetEvent(e);
    // Message 0 stands for no event: nothing is echoed and the loop asks again.
    if (e.message == 0)
      continue;
    // Echoing comes before any branch, so the events that close the dialog show up in the output
    // too.
    Echo(e);
    if (e.message == kWmSysCommand && e.wParam == kScClose)
      break;
    if (e.keyWord1 == kCharEscape)
      break;
    if (e.message == kWmKeyDown && e.keyWord2 == kScanF1) {
      std::cout << "help" << std::endl;
      continue;
    }
    if (e.message == kWmKeyDown && e.wParam == kVkF5) {
      // The flag flips on each F5: the first press shows the title with "(F5)", the second the
      // plain one.
      long_title = !long_title;
      SetDialogTitle(d, long_title ? "Alle Steuerelemente (F5)" : "Alle Steuerelemente");
      continue;
    }
    if (e.message != kWmCommand)
      continue;
    if (e.wParam == 1) {
      // Command 1 reports the controls before the loop ends and DestroyWindow removes them;
      // command 2 leaves without a report.
      PrintState(d);
      break;
    }
    if (e.wParam == 2)
      break;
    switch (e.wParam) {
      case 150: {
        const std::string text = TextOf(artist);
        const int index = ListAddString(list, text);
        std::cout << "added 130 " << index << " " << Quoted(text) << std::endl;
        break;
      }
      case 151:
        ListReset(list);
        std::cout << "reset 130" << std::endl;
        break;
      case 152:
        // ChooseFile runs its own modal dialog here, so its "file" line appears before control 104
        // gets the path.
        SetWindowText(chosen, ChooseFile(false));
        break;
      case 130:
      case 131: {
        // Both lists share this case; the command's identifier picks the handle and is printed
        // with the selection.
        const Handle which = e.wParam == 130 ? list : genres;
        const int index = ListGetCurSel(which);
        std::string room(35, ' ');
        ListGetText(which, index, room);
        const std::string text = rf::TextBereinigen(room);
        std::cout << "selected " << e.wParam << " " << index << " " << Quoted(text) << std::endl;
        // Each command from a list prints its selection, but only a double click also copies the
        // line to control 104.
        if (e.keyWord2 == kListDoubleClick)
          SetWindowText(chosen, text);
        break;
      }
      case 121:
        // The program itself flips controls 121 and 114 when their command arrives: 0 becomes 1,
        // and anything else becomes 0.
        SetCheck(by_hand, GetCheck(by_hand) == 0 ? 1 : 0);
        break;
      case 114:
        SetCheck(dat, GetCheck(dat) == 0 ? 1 : 0);
        break;
      default:
        break;
    }
  }
  DestroyWindow(d);
  // Clearing the handle after the window is gone keeps WindowName from calling a later window
  // DEMODIALOG should its handle have the same value.
  g_dialog = 0;
  std::cout << "dialog closed" << std::endl;
}

void Run() {
  CreateAppWindow("rfgui-demo - Lade...", 1, 1, 640, 480);
  const Handle picture = LoadBitmapFile("RFDEMO.BMP");
  int w = 0, h = 0;
  GetBitmapSize(picture, w, h);
  std::cout << "picture " << w << " " << h << std::endl;
  // The start window takes the size of the loaded bitmap, so GetBitmapSize has to come first. The
  // picture stays up while the resource file loads and goes before the main window is made.
  const Handle start = CreateChildWindow(0, "", 5, 5, w, h);
  DrawBitmap(start, picture, 5, 5, w, h, kSrcCopy);
  const Handle module = LoadResourceFile("RFDEMO.RC");
  DestroyWindow(start);
  SetAppTitle("rfgui-demo");
  FinishResourcePreparation(PrepareResourceWindow(module, 0, "DEMOHAUPT"));
  g_main = CreateResourceWindow(module, "DEMOHAUPT");
  Event e;
  for (;;) {
    GetEvent(e);
    if (e.message == 0)
      continue;
    Echo(e);
    if (e.message == kWmSysCommand && e.wParam == kScClose)
      break;
    // Menu commands and function keys are brought to one number, so that F3 acts as command 11, F4
    // as 21 and F6 as 22. Any other event gives 0, which matches none of the tests below.
    const int command = e.message == kWmCommand                        ? e.wParam
                        : e.message == kWmKeyDown && e.wParam == kVkF3 ? 11
                        : e.message == kWmKeyDown && e.wParam == kVkF4 ? 21
                        : e.message == kWmKeyDown && e.wParam == kVkF6 ? 22
                                                                       : 0;
    if (command == 14)
      break;
    if (command == 11)
      ChooseFile(false);
    if (command == 13)
      ChooseFile(true);
    if (command == 21)
      RunDialog(module);
    if (command == 22)
      rf::gui::demo::RunLongList(module, 30000);
    if (command == 23)
      rf::gui::demo::RunLongList(module, FullListLines());
    if (command == 31)
      rf::gui::demo::BeginPrintSample();
    if (command == 32)
      rf::gui::demo::FinishPrintSample();
    if (command == 33)
      rf::gui::demo::PrintFailedSample();
    if (command == 34)
      rf::gui::demo::PrintLongSample(1367);
    // Reached after each event that does not end the loop, so the main window has the focus again
    // once a dialog or list has closed.
    SetFocus(g_main);
  }
  std::cout << "end" << std::endl;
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
    // ProgramEnd can come out of a GetEvent call: the headless display throws it with 0 when its
    // scenario has run out and with 3 when a step fails. That number becomes the exit status.
    status = end.status();
  } catch (const ServiceError& e) {
    std::cerr << "rfgui-demo: " << e.what() << std::endl;
    status = 2;
  }
  // Reached after a normal end and after both handlers, so the service is closed before the status
  // is returned.
  ExitService();
  return status;
}
