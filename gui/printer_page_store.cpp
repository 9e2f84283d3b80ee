// The printer view's page store and the layout of a page as the printer puts it on paper.
#include "gui/printer_page_store.h"

#include <algorithm>
#include <utility>

#include "common/cp437.h"

namespace rf::gui {
namespace {

// Collects printer output into jobs and splits each job's bytes into sheets at form feeds, noting
// the revision that last touched each sheet. Text and Control append to the job at the back of the
// list, opening one if none runs, and Room drops older jobs to pay for the new bytes. Since copies
// out the sheets changed after a given revision and then lays out their raw bytes with LayOutPage.
// The mutex guards the job list, the byte total and the counters; the private helpers expect it to
// be held already.
constexpr char kFormFeed = '\f';
constexpr int kTabStop = 8;

// The cast matters where char is signed: CP437's upper half would be negative there and fail the
// first test.
bool Visible(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b > 32 && b != 127 && b != 255;
}

bool AnyVisible(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), Visible);
}

}  // namespace

std::vector<std::string> LayOutPage(std::string_view cp437) {
  std::vector<std::string> rows;
  std::size_t row = 0, column = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const char c = cp437[i];
    switch (c) {
      case '\r':
        column = 0;
        continue;
      case '\n':
        ++row;
        continue;
      case '\t':
        column = (column / kTabStop + 1) * kTabStop;
        continue;
      case '\b':
        column = column == 0 ? 0 : column - 1;
        continue;
      default:
        break;
    }
    if (!Visible(c)) {
      // A blank moves the head without ink; other control bytes are the printer's business.
      if (c == ' ' || static_cast<unsigned char>(c) == 255)
        ++column;
      continue;
    }
    if (rows.size() <= row)
      rows.resize(row + 1);
    std::string& line = rows[row];
    if (line.size() < column)
      line.append(column - line.size(), ' ');
    if (line.size() == column) {
      // Text past the end of the line, as most is, goes on in runs.
      std::size_t end = i + 1;
      while (end < cp437.size() && Visible(cp437[end]))
        ++end;
      line.append(cp437.substr(i, end - i));
      column += end - i;
      i = end - 1;
      continue;
    }
    line[column++] = c;
  }
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const std::string& r : rows)
    lines.push_back(Cp437ToUtf8(r));
  return lines;
}

// Must match what BeginLocked, Text and Control add to bytes_, since DropOldest subtracts this sum
// from the unsigned total.
std::size_t PrinterPageStore::Job::bytes() const {
  std::size_t n = title.size() + text.size();
  for (const auto& c : pageControls)
    n += c.size();
  return n;
}

PrinterPageStore::PrinterPageStore(Limits limits, Clock clock)
    : limits_(limits), clock_(std::move(clock)) {}

// Needs a non-empty list. Erasing the front shifts the other jobs, so pointers into jobs_ go
// stale.
void PrinterPageStore::DropOldest() {
  bytes_ -= jobs_.front().bytes();
  jobs_.erase(jobs_.begin());
}

// The last job is spared, so the answer can be less than asked: with a limit of 100, an old job of
// 30 and a running one of 60, asking for 50 drops the old job and returns 40.
std::size_t PrinterPageStore::Room(std::size_t more) {
  while (bytes_ + more > limits_.bytes && jobs_.size() > 1)
    DropOldest();
  const std::size_t free = limits_.bytes > bytes_ ? limits_.bytes - bytes_ : 0;
  return std::min(more, free);
}

void PrinterPageStore::Begin(std::string_view title) {
  {
    std::lock_guard lock(mutex_);
    BeginLocked(title);
  }
  Notify();
}

void PrinterPageStore::BeginLocked(std::string_view title) {
  ++revision_;
  if (!jobs_.empty())
    jobs_.back().running = false;
  Job job;
  job.id = nextId_++;
  job.title = std::string(title.substr(0, std::min(title.size(), limits_.bytes)));
  job.began = clock_();
  job.revision = revision_;
  // The counter was raised before this, so a sheet's revision is at least 1 and Since(0) matches
  // it.
  job.pageRevisions.front() = revision_;
  bytes_ += job.title.size();
  jobs_.push_back(std::move(job));
  // The new job survives even a job limit of 0.
  while (jobs_.size() > std::max<std::size_t>(limits_.jobs, 1) ||
         (bytes_ > limits_.bytes && jobs_.size() > 1)) {
    DropOldest();
  }
}

// Calls BeginLocked because the caller already holds the mutex, which is not recursive.
PrinterPageStore::Job& PrinterPageStore::Running() {
  if (jobs_.empty() || !jobs_.back().running)
    BeginLocked("");
  return jobs_.back();
}

void PrinterPageStore::Text(std::string_view bytes) {
  if (bytes.empty())
    return;
  if (TextLocked(bytes))
    Notify();
}

bool PrinterPageStore::TextLocked(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  Job* job = &Running();
  if (job->cut)
    return false;
  ++revision_;
  job->revision = revision_;
  const std::size_t fit = Room(bytes.size());
  job = &jobs_.back();
  if (fit < bytes.size())
    job->cut = true;
  bytes = bytes.substr(0, fit);
  bytes_ += bytes.size();
  job->pageRevisions.back() = revision_;
  std::size_t from = 0;
  for (std::size_t at = bytes.find(kFormFeed); at != std::string_view::npos;
       at = bytes.find(kFormFeed, from)) {
    job->text.append(bytes.substr(from, at + 1 - from));
    job->pageStarts.push_back(job->text.size());
    job->pageRevisions.push_back(revision_);
    job->pageControls.emplace_back();
    job->lastPageShown = false;
    from = at + 1;
  }
  job->text.append(bytes.substr(from));
  job->lastPageShown = job->lastPageShown || AnyVisible(bytes.substr(from));
  return true;
}

void PrinterPageStore::Control(std::string_view bytes) {
  if (bytes.empty())
    return;
  {
    std::lock_guard lock(mutex_);
    Job* job = &Running();
    if (job->cut)
      return;
    ++revision_;
    job->revision = revision_;
    const std::size_t fit = Room(bytes.size());
    job = &jobs_.back();
    if (fit < bytes.size()) {
      // Half a control sequence would mean something else to the printer.
      job->cut = true;
    } else {
      bytes_ += bytes.size();
      job->pageRevisions.back() = revision_;
      job->pageControls.back().append(bytes);
    }
  }
  Notify();
}

void PrinterPageStore::End(bool failed) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.empty() || !jobs_.back().running)
      return;
    ++revision_;
    Job& job = jobs_.back();
    job.running = false;
    job.failed = failed;
    job.revision = revision_;
  }
  Notify();
}

std::uint64_t PrinterPageStore::Revision() const {
  std::lock_guard lock(mutex_);
  return revision_;
}

std::uint64_t PrinterPageStore::Watch(std::function<void()> changed) {
  std::lock_guard lock(watchMutex_);
  watchers_.emplace_back(nextWatch_, std::move(changed));
  return nextWatch_++;
}

void PrinterPageStore::Unwatch(std::uint64_t watch) {
  std::lock_guard lock(watchMutex_);
  std::erase_if(watchers_, [watch](const auto& w) { return w.first == watch; });
}

void PrinterPageStore::Notify() {
  std::lock_guard lock(watchMutex_);
  for (const auto& w : watchers_)
    w.second();
}

PrinterPagesSnapshot PrinterPageStore::Since(std::uint64_t revision,
                                             std::optional<PrinterPageWindow> window) const {
  PrinterPagesSnapshot snapshot;
  snapshot.windowed = window.has_value();
  // Bytes of the changed pages, copied under the lock and laid out after it, so that the
  // printing thread waits only for the copy.
  std::vector<std::vector<std::string>> texts;
  {
    std::lock_guard lock(mutex_);
    snapshot.revision = revision_;
    for (const Job& job : jobs_) {
      PrinterJobSnapshot& s = snapshot.jobs.emplace_back();
      s.id = job.id;
      s.title = job.title;
      s.began = job.began;
      s.running = job.running;
      s.failed = job.failed;
      s.cut = job.cut;
      const std::size_t sheets = job.pageStarts.size();
      s.pageCount = static_cast<int>(job.lastPageShown ? sheets : sheets - 1);
      auto& page_texts = texts.emplace_back();
      std::size_t first = static_cast<std::size_t>(s.pageCount);
      if (job.revision > revision) {
        for (std::size_t p = 0; p < static_cast<std::size_t>(s.pageCount); ++p) {
          if (job.pageRevisions[p] > revision) {
            first = p;
            break;
          }
        }
      }
      s.firstPage = static_cast<int>(first);
      std::size_t end = static_cast<std::size_t>(s.pageCount);
      if (window) {
        if (job.id != window->job) {
          first = end;
        } else {
          first = std::max(first, static_cast<std::size_t>(std::max(window->first, 0)));
          end = std::min(end, static_cast<std::size_t>(std::max(window->last, -1) + 1LL));
        }
        // None in the window: it starts after the last page, as an answer with none changed.
        if (first >= end)
          first = end = static_cast<std::size_t>(s.pageCount);
      }
      s.pagesFrom = static_cast<int>(first);
      for (std::size_t p = first; p < end; ++p) {
        const std::size_t begin = job.pageStarts[p];
        const std::size_t end = p + 1 < sheets ? job.pageStarts[p + 1] - 1 : job.text.size();
        page_texts.push_back(job.text.substr(begin, end - begin));
        s.pages.push_back(PrinterPage{{}, job.pageControls[p]});
      }
    }
  }
  for (std::size_t j = 0; j < texts.size(); ++j) {
    for (std::size_t p = 0; p < texts[j].size(); ++p)
      snapshot.jobs[j].pages[p].lines = LayOutPage(texts[j][p]);
  }
  return snapshot;
}

}  // namespace rf::gui
