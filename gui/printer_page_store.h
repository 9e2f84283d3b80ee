// The pages that went to the printer in this run, job by job, for the web display's printer view.
// The printing layer writes from the application's thread while the display reads from its own,
// so every call takes the store's lock. The store is bounded: when a job begins or text comes
// beyond the limits, the oldest jobs go first; a job that alone outgrows the byte limit keeps
// its beginning and is marked as cut.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf::gui {

// One page of the stream as it lies on paper: lines of UTF-8 (CP437 drawn as Unicode) with CR
// returning to column 0, LF moving down a line, tab stops every 8 columns, and a later
// character taking the place of an earlier one at the same column (a blank leaves it). Trailing
// blanks and blank lines after the last printed line are left off.
std::vector<std::string> LayOutPage(std::string_view cp437);

struct PrinterPage {
  std::vector<std::string> lines;
  // The control sequence sent while this page was printing, as the printer got it (CP437).
  std::string control;
};

struct PrinterJobSnapshot {
  std::uint64_t id = 0;  // unique within the run, rising
  std::string title;     // CP437, as the job named itself
  std::chrono::system_clock::time_point began;
  bool running = true;
  bool failed = false;
  bool cut = false;  // the job outgrew the store; only its beginning is kept
  // Sheets so far: each form feed ends one, and the last, unended sheet counts once something
  // visible is printed on it.
  int pageCount = 0;
  // The first page that changed since the revision asked for; the ones before it did not.
  int firstPage = 0;
  // The changed pages from `pagesFrom` on: every one from `firstPage`, or those of a window.
  int pagesFrom = 0;
  std::vector<PrinterPage> pages;
};

// The pages a reader shows: of job `job`, from `first` to `last` (indices from 0). The others'
// texts are left out of a snapshot, so that a long job costs only the pages in view.
struct PrinterPageWindow {
  std::uint64_t job = 0;
  int first = 0;
  int last = 0;
};

struct PrinterPagesSnapshot {
  std::uint64_t revision = 0;
  bool windowed = false;                 // made for a PrinterPageWindow
  std::vector<PrinterJobSnapshot> jobs;  // every kept job, oldest first
};

class PrinterPageStore {
 public:
  struct Limits {
    std::size_t bytes = 4 * 1024 * 1024;  // text, control sequences and titles of every job
    std::size_t jobs = 50;
  };
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  PrinterPageStore() : PrinterPageStore(Limits{}) {}
  explicit PrinterPageStore(Limits limits, Clock clock = std::chrono::system_clock::now);

  // A running job that was never ended is closed, unmarked, by the next Begin.
  void Begin(std::string_view title);
  // Text or a control sequence with no job begun opens an untitled one.
  void Text(std::string_view bytes);
  void Control(std::string_view bytes);
  // Ends the running job; nothing when none runs.
  void End(bool failed);

  // The kept jobs with the pages changed after `revision` (0: every page). Revisions rise with
  // every change, so a reader that passes the last revision it saw gets only what is new.
  // With a window, only the changed pages within it have their texts in the snapshot.
  PrinterPagesSnapshot Since(std::uint64_t revision,
                             std::optional<PrinterPageWindow> window = std::nullopt) const;
  std::uint64_t Revision() const;

  // Calls `changed` after each change, on the thread that made it, until Unwatch(the number
  // returned); it runs while the printing waits, so it must be quick. Once Unwatch returns, no
  // call of it is running or to come.
  std::uint64_t Watch(std::function<void()> changed);
  void Unwatch(std::uint64_t watch);

 private:
  struct Job {
    std::uint64_t id = 0;
    std::string title;
    std::chrono::system_clock::time_point began;
    bool running = true;
    bool failed = false;
    bool cut = false;
    std::uint64_t revision = 0;  // of its last change
    std::string text;
    // Where each sheet starts in `text`, the revision of its last change and its control bytes.
    std::vector<std::size_t> pageStarts{0};
    std::vector<std::uint64_t> pageRevisions{0};
    std::vector<std::string> pageControls{std::string()};
    bool lastPageShown = false;  // something visible is on the sheet after the last form feed
    std::size_t bytes() const;
  };

  void BeginLocked(std::string_view title);
  // Whether anything changed.
  bool TextLocked(std::string_view bytes);
  Job& Running();
  // Makes room for `more` bytes of the running job, dropping the oldest other jobs; returns how
  // many of them fit.
  std::size_t Room(std::size_t more);
  void DropOldest();
  void Notify();

  mutable std::mutex mutex_;
  Limits limits_;
  Clock clock_;
  std::uint64_t revision_ = 0;
  std::uint64_t nextId_ = 1;
  std::size_t bytes_ = 0;
  std::vector<Job> jobs_;  // oldest first; only the last may be running

  // Apart from mutex_, so that a watcher never runs under the store's lock.
  std::mutex watchMutex_;
  std::uint64_t nextWatch_ = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> watchers_;
};

// The one store of the process, fed through gui/printer_pages.h.
PrinterPageStore& ProcessPrinterPages();

}  // namespace rf::gui
