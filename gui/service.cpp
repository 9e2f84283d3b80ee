// The GUI service: one process-wide instance between InitService and ExitService, holding the
// model, the loaded resource modules and the display. Every operation of service.h is here;
// Windows semantics are the model's, the file dialogs' listing is FileDialogSession's.
#include "gui/service.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "common/cp437.h"
#include "common/text.h"
#include "gui/bitmap_file.h"
#include "gui/data_files.h"
#include "gui/display.h"
#include "gui/file_dialog.h"
#include "gui/headless/headless.h"
#include "gui/model/model.h"
#include "gui/resources/resource.h"
#include "gui/text_room.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/stop_signals.h"

namespace rf::gui {
namespace {

using namespace std::chrono_literals;

// How long a poll waits for the person before it returns empty. Input ends the wait at once, so
// the length only sets how often an idle program wakes: twice a second costs nothing measurable,
// and a stop signal is still taken within half a second.
constexpr auto kIdleWait = 500ms;
// FNERR_BUFFERTOOSMALL of the Windows common dialogs.
constexpr std::uint32_t kPathTooLong = 0x3003;
// Largest `room_size` that RunFileDialog accepts; its error message spells out the same number, so
// the two change together.
constexpr int kMaxFileRoom = 1024;

// A loaded resource file with the name its caller gave, not the path where it was found; error
// messages quote that name.
struct Module {
  std::string fileName;
  rc::ResourceFile resources;
};

// State shared by the service's operations. `display` stays null when InitService could not make
// one; `status` is then 1, and S() keeps the operations away from the null pointer.
struct Service {
  Model model;
  std::unique_ptr<Display> display;
  int status = 0;
  std::optional<int> ended;  // set once ProgramEnd has left a call
  // Set by ShutDisplay, so that ExitService does not shut down again a display that Waiting has
  // already ended.
  bool shutDown = false;
  std::map<Handle, Module> modules;
  std::vector<std::string> failedFiles;  // resource files that did not load
};

// The holder is empty before InitService and after ExitService. InitService, GetServiceStatus and
// ExitService use it directly, because S() throws in the very states they have to handle.
std::unique_ptr<Service>& Instance() {
  static std::unique_ptr<Service> service;
  return service;
}

// The gate of the other operations: it hands out the service only while it is started, has a
// display and has not ended.
Service& S() {
  auto& s = Instance();
  if (!s)
    throw ServiceError("the GUI service is not started (InitService)");
  if (s->status != 0)
    throw ServiceError("the GUI service did not start");
  // Once the program has ended, a further call throws ProgramEnd again with the stored status
  // instead of touching the display that was shut down.
  if (s->ended)
    throw ProgramEnd(*s->ended);
  return *s;
}

void ShutDisplay(Service& s, int status) {
  if (s.shutDown || !s.display)
    return;
  // Set before the call, so a Shutdown that throws is not tried a second time.
  s.shutDown = true;
  s.display->Shutdown(status);
}

// Runs a call that waits for the person; a ProgramEnd it throws ends the display at once.
template <typename F>
auto Waiting(Service& s, F&& f) -> decltype(f()) {
  // Only ProgramEnd is handled here; a ServiceError or another exception passes through and leaves
  // the display running.
  try {
    return f();
  } catch (const ProgramEnd& end) {
    // Stored before the display goes down, so S() refuses further work even if the shutdown fails.
    s.ended = end.status();
    ShutDisplay(s, end.status());
    throw;
  }
}

// A stop signal ends the program where it waits for the person, as the end of a scenario or of
// the display does: never inside a feature's work, which then finishes first.
void EndIfAskedTo() {
  // Status 0, because a stop signal counts as a normal end. Callers run this inside Waiting, which
  // then records the status and shuts the display down.
  if (platform::StopSignal() != 0)
    throw ProgramEnd(0);
}

std::unique_ptr<Display> ChooseDisplay() {
  // A scenario handed over in the process comes before RFWIN_DISPLAY, which is then not read at
  // all.
  if (auto pending = headless::TakePendingScenario()) {
    return headless::MakeScriptedDisplay(pending->text, pending->name);
  }
  const char* setting = std::getenv("RFWIN_DISPLAY");
  // An empty variable counts as unset; both give the web display.
  const std::string display = setting == nullptr || *setting == '\0' ? "web" : setting;
  // The prefix is 9 characters long, so "headless:a.txt" passes "a.txt" on.
  if (display.starts_with("headless:"))
    return MakeHeadlessDisplay(display.substr(9));
  if (display == "web")
    return MakeWebDisplay();
  throw ServiceError("RFWIN_DISPLAY=" + display + ": unknown display (web or headless:FILE)");
}

const Module& ModuleOf(Service& s, Handle module) {
  auto it = s.modules.find(module);
  if (it != s.modules.end())
    return it->second;
  std::string why = "no resource module has the handle " + std::to_string(module);
  // A failed load returned handle 0 and its caller may have gone on with it, so the message lists
  // the files behind it: "no resource module has the handle 0 (did not load: a.rc)".
  if (!s.failedFiles.empty()) {
    why += " (did not load:";
    for (const auto& f : s.failedFiles)
      why += " " + f;
    why += ")";
  }
  throw ServiceError(why);
}

const Window& WindowOf(Service& s, Handle handle) {
  const Window* w = s.model.window(handle);
  if (w == nullptr)
    throw ServiceError("no window has the handle " + std::to_string(handle));
  return *w;
}

// Runs a file dialog to its end for both opening and saving. The session decides what input means,
// and its state goes to the model so that Publish can show it. If ProgramEnd leaves the loop, the
// lines after it do not run and both rooms keep their old contents.
FileDialogResult RunFileDialog(bool save, std::string_view filter, std::string& file_room,
                               int room_size, std::string& title_room,
                               std::string_view start_directory, std::string_view caption,
                               std::string_view default_extension) {
  Service& s = S();
  // Checked before a dialog is opened; the conversions to an unsigned size further down rely on a
  // positive value.
  if (room_size < 1 || room_size > kMaxFileRoom) {
    throw ServiceError("the file room of a file dialog holds 1 to 1024 characters, not " +
                       std::to_string(room_size));
  }
  // The name first offered is the room's text up to its first NUL, or the whole room when it has
  // none, without blanks: "A.DB", a NUL and blanks offer "A.DB".
  FileDialogRequest request{
      save,
      std::string(filter),
      std::string(caption),
      std::string(start_directory),
      std::string(TrimBlanks(std::string_view(file_room).substr(0, file_room.find('\0')))),
      std::string(default_extension)};
  FileDialogSession session(request);
  s.model.OpenFileDialog(session.state());
  auto outcome = FileDialogSession::Outcome::kOpen;
  Waiting(s, [&] {
    while (outcome == FileDialogSession::Outcome::kOpen) {
      EndIfAskedTo();
      s.display->Publish(s.model);
      // Comes back empty after kIdleWait without input; the loop then checks for a stop signal and
      // publishes again.
      auto input = s.display->NextInput(s.model, kIdleWait);
      if (!input)
        continue;
      // Input goes to the session here, not to Model::Apply as in GetEvent; that makes the dialog
      // modal.
      outcome = session.Handle(*input);
      s.model.UpdateFileDialog(session.state());
    }
  });
  s.model.CloseFileDialog();

  // FillTextRoom takes the string's size as the room, so the string must have exactly `room_size`
  // characters first, whatever length the caller passed.
  file_room.assign(room_size, ' ');
  FileDialogResult result;
  // A cancelled dialog leaves `title_room` untouched, and the offsets and the error stay 0.
  if (outcome == FileDialogSession::Outcome::kCancelled) {
    FillTextRoom(file_room, "");
    return result;
  }
  const std::string& path = session.chosenPath();
  // A path exactly as long as the room still fits; it is then stored without a NUL.
  if (path.size() > static_cast<std::size_t>(room_size)) {
    // A cut path would name another file; an empty room lets the caller treat it as cancelled.
    FillTextRoom(file_room, "");
    result.error = kPathTooLong;
    return result;
  }
  FillTextRoom(file_room, path);
  // Offsets count from 0: "/data/KUNDE.DB" has its last slash at 5 and its dot at 11, so the name
  // starts at 6 and the extension at 12. In "/a.b/KUNDE" the dot at 2 lies before the name at 5
  // and belongs to a directory, so the extension offset is 0.
  const auto slash = path.rfind('/');
  result.nameOffset = slash == std::string::npos ? 0 : static_cast<int>(slash) + 1;
  const auto dot = path.rfind('.');
  result.extensionOffset = dot == std::string::npos || static_cast<int>(dot) < result.nameOffset
                               ? 0
                               : static_cast<int>(dot) + 1;
  // `title_room` keeps the size the caller gave it, so a longer file name is cut, without an
  // error.
  FillTextRoom(title_room, std::string_view(path).substr(result.nameOffset));
  return result;
}

}  // namespace

// --- service ---

void InitService(std::string_view, int) {
  auto& instance = Instance();
  if (instance)
    throw ServiceError("the GUI service is already started");
  // The instance exists before the display is chosen, so a failed start leaves its status behind.
  // It also blocks another InitService until ExitService has run.
  instance = std::make_unique<Service>();
  try {
    instance->display = ChooseDisplay();
  } catch (const std::exception& e) {
    std::cerr << "GUI service: " << e.what() << std::endl;
    instance->status = 1;
  }
}

// Does not throw: without an instance it reports 1, the same as a failed start.
int GetServiceStatus() {
  auto& instance = Instance();
  return instance ? instance->status : 1;
}

void ExitService() {
  auto& instance = Instance();
  if (!instance)
    return;
  // Passes 0 on an orderly exit. After a ProgramEnd the display is already down and this does
  // nothing.
  ShutDisplay(*instance, instance->ended.value_or(0));
  instance.reset();
}

// --- windows ---

Handle CreateAppWindow(std::string_view title, int, int, int, int) {
  // The position and size are not used; the model gets the title alone.
  return S().model.CreateAppWindow(std::string(title));
}

void SetAppTitle(std::string_view title) {
  S().model.SetAppTitle(std::string(title));
}

void ShowDocument(std::string_view path) {
  // Goes straight to the display; the model takes no part.
  S().display->ShowDocument(path);
}

Handle CreateChildWindow(std::uint32_t style, std::string_view text, int x, int y, int w, int h) {
  return S().model.AddChildWindow(style, std::string(text), {x, y, w, h});
}

void DestroyWindow(Handle window) {
  Service& s = S();
  if (window == 0 || window == s.model.appWindow())
    return;
  s.model.DestroyWindow(window);
}

void SetFocus(Handle window) {
  S().model.SetFocus(window);
}

Handle GetFocus() {
  return S().model.focus();
}

// --- pictures ---

Handle LoadBitmapFile(std::string_view file_name) {
  Service& s = S();
  const std::string name(file_name);
  const auto path = FindDataFile(name);
  if (!path) {
    std::cerr << "GUI service: picture " << name << " not found" << std::endl;
    return 0;
  }
  std::string bytes;
  try {
    bytes = platform::ReadFile(*path);
  } catch (const platform::Failure& failure) {
    std::cerr << "GUI service: picture " << Cp437ToUtf8(failure.what()) << std::endl;
    return 0;
  }
  // The size must be read before the bytes are moved into the model below.
  const auto size = ReadBitmapSize(bytes);
  if (!size) {
    std::cerr << "GUI service: picture " << *path
              << " is not an uncompressed BMP of 1, 4, 8 or 24 bits" << std::endl;
    return 0;
  }
  return s.model.AddBitmap(size->width, size->height, std::move(bytes));
}

void GetBitmapSize(Handle picture, int& w, int& h) {
  Service& s = S();
  // Zeroed first, so handle 0 yields 0 x 0 and an unknown handle leaves no old values behind when
  // it throws.
  w = h = 0;
  if (picture == 0)
    return;
  const Bitmap* b = s.model.bitmap(picture);
  if (b == nullptr)
    throw ServiceError("no picture has the handle " + std::to_string(picture));
  w = b->width;
  h = b->height;
}

void DrawBitmap(Handle window, Handle picture, int x, int y, int w, int h, std::uint32_t) {
  S().model.DrawPicture(window, picture, {x, y, w, h});
}

// --- resources ---

Handle LoadResourceFile(std::string_view file_name) {
  Service& s = S();
  const std::string name(file_name);
  const auto path = FindDataFile(name);
  if (!path) {
    std::cerr << "GUI service: resource file " << name << " not found" << std::endl;
    // Remembered for ModuleOf, which names the file when the returned 0 is used later.
    s.failedFiles.push_back(name);
    return 0;
  }
  try {
    // Warnings are printed but do not stop the load; only a ParseError turns into handle 0. The
    // handle is taken after parsing, so a broken file uses none up.
    rc::ResourceFile resources = rc::LoadResources(*path);
    for (const auto& warning : resources.warnings)
      std::cerr << warning << "\n";
    const Handle module = s.model.NewHandle();
    s.modules[module] = Module{name, std::move(resources)};
    return module;
  } catch (const rc::ParseError& e) {
    std::cerr << e.what() << std::endl;
    s.failedFiles.push_back(name);
    return 0;
  }
}

// Checks early that the name exists as a dialog or a menu. The prepared handle is the module's
// own, so nothing has to be released afterwards.
Handle PrepareResourceWindow(Handle module, int, std::string_view name) {
  Service& s = S();
  const Module& m = ModuleOf(s, module);
  if (m.resources.Dialog(name) == nullptr && m.resources.Menu(name) == nullptr) {
    throw ServiceError(m.fileName + " has no window " + std::string(name));
  }
  return module;
}

void FinishResourcePreparation(Handle prepared) {
  // Called only for its exception on an unknown handle; the result is not needed.
  ModuleOf(S(), prepared);
}

// A dialog that names a menu gets that one; a dialog that names none gets the menu of its own
// name, if there is one; a menu without a dialog makes a window too.
Handle CreateResourceWindow(Handle module, std::string_view name) {
  Service& s = S();
  const Module& m = ModuleOf(s, module);
  const rc::DialogTemplate* dialog = m.resources.Dialog(name);
  const rc::MenuTemplate* menu = nullptr;
  if (dialog != nullptr && !dialog->menu.empty()) {
    menu = m.resources.Menu(dialog->menu);
    if (menu == nullptr) {
      throw ServiceError(m.fileName + ": window " + dialog->name + " names the menu " +
                         dialog->menu + ", which the file lacks");
    }
  } else {
    // A main window may be a menu alone, shown in a plain window.
    menu = m.resources.Menu(name);
  }
  if (dialog == nullptr && menu == nullptr) {
    throw ServiceError(m.fileName + " has no window " + std::string(name));
  }
  // At least one of the two is set here, after the check above; the dialog's name wins.
  const std::string resource_name = dialog != nullptr ? dialog->name : menu->name;
  return s.model.AddResourceWindow(WindowKind::kMain, resource_name, dialog, menu);
}

Handle CreateDialogByName(Handle module, std::string_view name) {
  Service& s = S();
  const Module& m = ModuleOf(s, module);
  const rc::DialogTemplate* dialog = m.resources.Dialog(name);
  if (dialog == nullptr)
    throw ServiceError(m.fileName + " has no dialog " + std::string(name));
  // Unlike CreateResourceWindow, a dialog that names no menu gets none, even if the file has a
  // menu of the same name.
  const rc::MenuTemplate* menu = dialog->menu.empty() ? nullptr : m.resources.Menu(dialog->menu);
  return s.model.AddResourceWindow(WindowKind::kDialog, dialog->name, dialog, menu);
}

Handle GetControl(Handle dialog, int id) {
  Service& s = S();
  const Window& w = WindowOf(s, dialog);
  const Control* c = Model::FindControl(w, id);
  if (c == nullptr) {
    // A window that did not come from a resource has no name, so the message falls back to its
    // handle.
    const std::string name =
        w.resourceName.empty() ? "window " + std::to_string(dialog) : "dialog " + w.resourceName;
    throw ServiceError(name + " has no control " + std::to_string(id));
  }
  return c->handle;
}

// --- events ---

void GetEvent(Event& event) {
  Service& s = S();
  // Queued events are handed out first, without publishing or waiting. Otherwise one input at most
  // is applied per call; it need not produce an event, so TakeEvent may still come back empty.
  if (!s.model.HasEvents()) {
    Waiting(s, [&] {
      EndIfAskedTo();
      s.display->Publish(s.model);
      if (auto input = s.display->NextInput(s.model, kIdleWait))
        s.model.Apply(*input);
    });
  }
  auto e = s.model.TakeEvent();
  if (!e) {
    event.window = 0;
    event.message = 0;
    return;
  }
  event.window = e->window;
  event.message = e->message;
  event.wParam = e->wParam;
  event.ignored1 = event.ignored2 = 0;
  event.keyWord1 = e->keyWord1;
  event.keyWord2 = e->keyWord2;
  event.keyWord3 = event.keyWord4 = 0;
  // An empty string would be a room of size 0 and lose the text; a caller's string of another size
  // keeps that size.
  if (event.text.empty())
    event.text.assign(kEventTextRoom, ' ');
  FillTextRoom(event.text, e->text);
}

// --- texts ---

void SetWindowText(Handle window, std::string_view text) {
  S().model.SetText(window, std::string(text));
}

int GetWindowText(Handle window, std::string& room) {
  return FillTextRoom(room, S().model.Text(window));
}

void SetDialogTitle(Handle dialog, std::string_view text) {
  Service& s = S();
  // Called for its check: an unknown handle throws before the model is asked to change a text.
  WindowOf(s, dialog);
  s.model.SetText(dialog, std::string(text));
}

void LimitText(Handle edit, int characters) {
  // A negative number becomes 0, which means no limit; converted directly, -1 would turn into a
  // huge unsigned value.
  S().model.LimitText(edit, static_cast<std::size_t>(std::max(characters, 0)));
}

// --- buttons ---

int GetCheck(Handle button) {
  return S().model.CheckState(button);
}

void SetCheck(Handle button, int state) {
  S().model.SetCheck(button, state);
}

// --- list boxes ---

int ListAddString(Handle list, std::string_view text) {
  return S().model.ListAdd(list, std::string(text));
}

int ListGetText(Handle list, int index, std::string& room) {
  const std::string* line = S().model.ListLine(list, index);
  // -1 keeps a missing line apart from an empty one, which returns 0.
  if (line == nullptr)
    return -1;
  return FillTextRoom(room, *line);
}

void ListReset(Handle list) {
  S().model.ListReset(list);
}

void ListSetSel(Handle list, int index, int state) {
  S().model.ListSetSel(list, index, state);
}

int ListGetCurSel(Handle list) {
  return S().model.ListSelection(list);
}

// --- file dialogs ---

FileDialogResult OpenFileDialog(Handle, std::string_view filter, std::string_view, int,
                                std::string& file_room, int room_size, std::string& title_room,
                                std::string_view start_directory, std::string_view caption,
                                std::uint32_t, std::string_view default_extension) {
  // The owner, the custom filter, its index and the flags have no effect; `false` selects opening.
  return RunFileDialog(false, filter, file_room, room_size, title_room, start_directory, caption,
                       default_extension);
}

FileDialogResult SaveFileDialog(Handle, std::string_view filter, std::string_view, int,
                                std::string& file_room, int room_size, std::string& title_room,
                                std::string_view start_directory, std::string_view caption,
                                std::uint32_t, std::string_view default_extension) {
  // Differs from OpenFileDialog only in the `true`, which the request carries to the session.
  return RunFileDialog(true, filter, file_room, room_size, title_room, start_directory, caption,
                       default_extension);
}

}  // namespace rf::gui
