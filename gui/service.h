// The GUI service: the whole interface the application uses to show windows and dialogs and to
// hear what the person does. Texts cross it as CP437 bytes. The service shows its model through
// the display named by the environment variable RFWIN_DISPLAY: "web" (the default, a page on the
// loopback interface) or "headless:FILE" (a scripted user playing the scenario FILE).
//
// Handles (window, control, module, picture) are 16-bit; 0 is none. A text result fills the
// caller's text room: the text left-aligned, then one NUL when it is shorter than the room, then
// blanks to the room's end; a longer text is cut to the room. Callers use TextBereinigen.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rf::gui {

using Handle = std::uint16_t;

// Message numbers and values the application tests.
inline constexpr std::int16_t kWmCommand = 273;
inline constexpr std::int16_t kWmSysCommand = 274;
inline constexpr std::int16_t kScClose = -4000;  // 61536 as a 16-bit word
inline constexpr std::int16_t kListDoubleClick = 2;
inline constexpr std::int16_t kListSelection = 1;
// Messages other than the two above carry a key: its virtual key in wParam, its character in
// key word 1, its scan code in key word 2.
inline constexpr std::int16_t kWmKeyDown = 256;
inline constexpr std::int16_t kVkEscape = 27, kVkReturn = 13, kVkTab = 9;
inline constexpr std::int16_t kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
// The caret keys of an edit, which it keeps for itself.
inline constexpr std::int16_t kVkBack = 8, kVkEnd = 35, kVkHome = 36, kVkDelete = 46;
inline constexpr std::int16_t kVkF1 = 112, kVkF3 = 114, kVkF4 = 115, kVkF5 = 116, kVkF6 = 117,
                              kVkF8 = 119;
inline constexpr std::int16_t kScanF1 = 59, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63, kScanF6 = 64,
                              kScanF8 = 66, kCharEscape = 27;
inline constexpr std::uint32_t kSrcCopy = 0xCC0020;

inline constexpr std::size_t kEventTextRoom = 32;

struct Event {
  Handle window = 0;
  std::int16_t message = 0;
  std::int16_t wParam = 0;
  std::int16_t ignored1 = 0;
  std::int16_t ignored2 = 0;
  std::int16_t keyWord1 = 0;  // character code (27 = Esc)
  std::int16_t keyWord2 = 0;  // scan code (59 = F1), or the list notification (2 = double click)
  std::int16_t keyWord3 = 0;
  std::int16_t keyWord4 = 0;
  std::string text = std::string(kEventTextRoom, ' ');
};

// The service ends the program: the scenario ended (status 0), a scenario step failed (3), or
// the person's display went away. Thrown out of any service call; main catches it, calls
// ExitService and returns the status. Nothing else may catch it.
class ProgramEnd {
 public:
  explicit ProgramEnd(int status) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// A call that breaks the service's contract: an unknown handle, a dialog that lacks a control,
// a resource that cannot be loaded. Carries a message naming the dialog and identifier.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --- service ---
// "RESOURCE" with option 1: dialogs come from resource files and are shown. The display is the
// one RFWIN_DISPLAY names, or the scenario given to headless::UseScenario (gui/headless).
void InitService(std::string_view name, int option);
// 0 = ready; above 0 the service could not start and has said why on the standard error.
int GetServiceStatus();
void ExitService();

// --- windows ---
Handle CreateAppWindow(std::string_view title, int x, int y, int w, int h);
void SetAppTitle(std::string_view title);
Handle CreateChildWindow(std::uint32_t style, std::string_view text, int x, int y, int w, int h);
// Handle 0 and the application window are ignored by DestroyWindow and SetFocus.
void DestroyWindow(Handle window);
// A window gets the focus back on the control that last had it; a control gets it itself.
void SetFocus(Handle window);
// The control with the focus, or the focused window when none of its controls has it.
Handle GetFocus();

// --- pictures ---
// A missing or broken bitmap gives handle 0, whose size is 0 x 0.
Handle LoadBitmapFile(std::string_view file_name);
void GetBitmapSize(Handle picture, int& w, int& h);
void DrawBitmap(Handle window, Handle picture, int x, int y, int w, int h, std::uint32_t rop);

// --- resources ---
// A bare name is looked up in the current directory, then in the program's data directory.
// A file that is missing or does not parse gives handle 0 and its message on the standard
// error; a later call with handle 0 throws ServiceError naming the file.
Handle LoadResourceFile(std::string_view file_name);
Handle PrepareResourceWindow(Handle module, int reserved, std::string_view name);
void FinishResourcePreparation(Handle prepared);
Handle CreateResourceWindow(Handle module, std::string_view name);
// Shown above every other window and focused.
Handle CreateDialogByName(Handle module, std::string_view name);
// Throws ServiceError naming the dialog and the identifier when the dialog lacks it.
Handle GetControl(Handle dialog, int id);

// --- documents ---
// Opens the web display's document at `path` ("/statistik") in a new tab of the browser whose
// page chose the command; the headless display does nothing.
void ShowDocument(std::string_view path);

// --- events ---
// The next event. With none queued it may wait a few tens of milliseconds for one, then returns
// the empty poll: window and message 0, wParam, the key words and the text as they were.
void GetEvent(Event& event);

// --- texts ---
void SetWindowText(Handle window, std::string_view text);
// Fills `room` (its size is the room) and returns how many characters of the text it holds:
// the text's length, or the room's size when the text was cut.
int GetWindowText(Handle window, std::string& room);
void SetDialogTitle(Handle dialog, std::string_view text);
// The most characters a person may type into the edit (0: any), as the field it fills holds;
// what is typed beyond is refused, a pasted text cut. The text it holds now stays.
void LimitText(Handle edit, int characters);

// --- buttons ---
int GetCheck(Handle button);
void SetCheck(Handle button, int state);

// --- list boxes ---
int ListAddString(Handle list, std::string_view text);
// Fills `room` as GetWindowText does; -1, with the room untouched, for an index that is not a
// line.
int ListGetText(Handle list, int index, std::string& room);
void ListReset(Handle list);
void ListSetSel(Handle list, int index, int state);
int ListGetCurSel(Handle list);

// --- file dialogs ---
struct FileDialogResult {
  int nameOffset = 0;       // where the file name starts in the returned path
  int extensionOffset = 0;  // where its extension starts, 0 when it has none
  std::uint32_t error = 0;  // 0 on success and on cancel; 0x3003: the path did not fit (the
                            // room is then empty, so a cut path never names another file)
};

// Modal: returns when the person has chosen a path (in `file_room`, filled as a text room of
// `room_size`) or cancelled (the room empty, error 0). `filter` is a file pattern such as
// "*.DB" (several separated by ";"), matched without regard to case; the room's text, without
// its blanks, is the name first offered.
FileDialogResult OpenFileDialog(Handle owner, std::string_view filter,
                                std::string_view custom_filter, int filter_index,
                                std::string& file_room, int room_size, std::string& title_room,
                                std::string_view start_directory, std::string_view caption,
                                std::uint32_t flags, std::string_view default_extension);
FileDialogResult SaveFileDialog(Handle owner, std::string_view filter,
                                std::string_view custom_filter, int filter_index,
                                std::string& file_room, int room_size, std::string& title_room,
                                std::string_view start_directory, std::string_view caption,
                                std::uint32_t flags, std::string_view default_extension);

}  // namespace rf::gui
