// The printer view's page store: a page laid out as on paper, sheets split at form feeds, the
// control sequence kept apart, the failed mark, the bounds, and what a reader gets since the
// revision it last saw.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/cp437.h"
#include "gui/printer_page_store.h"
#include "gui/printer_pages.h"

namespace rf::gui {
namespace {

using Lines = std::vector<std::string>;

// One input in code page 437 and the UTF-8 lines expected on paper; the name appears in the trace
// of a failure.
struct LayoutCase {
  const char* name;
  std::string cp437;
  Lines lines;
};

TEST(PrinterPages, APageLiesAsOnPaper) {
  // Tabs go to the next multiple of 8: in the first tab case b lands in column 8 and c in column
  // 24, and after eight characters a tab moves on to 16. Overprinting "abcdef" with "XY Z" keeps
  // the c under the blank. The control byte literal is split because a hex escape would otherwise
  // swallow the letters B, C and D as further digits.
  const LayoutCase cases[] = {
      {"lines end at CR LF", "Seite 1\r\nZeile 2\r\n", {"Seite 1", "Zeile 2"}},
      {"a leading CR LF leaves the first line empty", "\r\nKopf", {"", "Kopf"}},
      {"a bare LF keeps the column", "ab\ncd", {"ab", "  cd"}},
      {"CR returns and overprints, a blank leaves ink", "abcdef\rXY Z", {"XYcZef"}},
      {"tab stops every 8 columns",
       "a\tb\t\tc\r\n12345678\tx",
       {"a       b               c", "12345678        x"}},
      {"backspace steps back", "ab\b_", {"a_"}},
      {"control bytes print nothing",
       std::string("A\x1b"
                   "B\x07"
                   "C\x7f"
                   "D"),
       {"ABCD"}},
      {"trailing blanks and blank lines are left off", "x   \r\n   \r\n\r\n", {"x"}},
      {"box characters drawn as such",
       "\xDA\xC4\xBF\r\n\xB3 \xB3\r\n\xC0\xCD\xD9",
       {"┌─┐", "│ │", "└═┘"}},
      {"umlauts", "M\x81ller \x84\x94\xE1", {"Müller äöß"}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayOutPage(c.cp437), c.lines);
  }
}

// The lines of each page of the store's only job.
std::vector<Lines> PagesOf(const PrinterPageStore& store) {
  // Revision 0 lies before any change, so the snapshot holds every page of the job.
  const auto snapshot = store.Since(0);
  EXPECT_EQ(snapshot.jobs.size(), 1u);
  std::vector<Lines> pages;
  // The expectation above does not stop the function, and front() on an empty list would be
  // undefined.
  if (snapshot.jobs.empty())
    return pages;
  const auto& job = snapshot.jobs.front();
  EXPECT_EQ(job.firstPage, 0);
  EXPECT_EQ(job.pages.size(), static_cast<std::size_t>(job.pageCount));
  for (const auto& p : job.pages)
    pages.push_back(p.lines);
  return pages;
}

// The writes are kept apart because a sheet may be split over several calls. An expected page
// without lines is a blank sheet, which is not the same as no page.
struct SheetCase {
  const char* name;
  std::vector<std::string> writes;
  std::vector<Lines> pages;
};

TEST(PrinterPages, FormFeedsEndSheets) {
  // A form feed finishes a sheet even if it is blank, but what follows the last one counts once
  // there is ink on it. In "A\f\r\n" and "B\r\n" the line end after the form feed belongs to the
  // second sheet, whose first line is therefore empty and whose second is B.
  const SheetCase cases[] = {
      {"nothing printed", {}, {}},
      {"only line ends show no sheet", {"\r\n\r\n"}, {}},
      {"one sheet without a form feed", {"A\r\n"}, {{"A"}}},
      {"a form feed ejects a blank sheet", {"\f"}, {{}}},
      {"the line end after the last form feed starts no sheet", {"A\r\n\f\r\n"}, {{"A"}}},
      {"the next sheet shows once something is on it", {"A\f\r\n", "B\r\n"}, {{"A"}, {"", "B"}}},
      {"two form feeds in one write", {"1\f\r\n2\f\r\n3"}, {{"1"}, {"", "2"}, {"", "3"}}},
      {"a form feed alone in a write", {"1", "\f", "\r\n", "2"}, {{"1"}, {"", "2"}}},
      {"blanks on the last sheet show nothing", {"A\f    "}, {{"A"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterPageStore store;
    store.Begin("LISTE");
    for (const auto& w : c.writes)
      store.Text(w);
    store.End(false);
    EXPECT_EQ(PagesOf(store), c.pages);
  }
}

// The sequence must appear in the page's control field and leave no trace in its lines. The second
// one comes after the form feed and so belongs to page 2.
TEST(PrinterPages, TheControlSequenceStaysApartFromTheText) {
  PrinterPageStore store;
  store.Begin("LISTE");
  store.Control("\x1bM");
  store.Text("Seite 1\r\n\f\r\n");
  store.Control("\x1bM");
  store.Text("Seite 2\r\n");
  store.End(false);
  // Copied out of the snapshot, which need not live beyond this line.
  const auto job = store.Since(0).jobs.at(0);
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].lines, Lines{"Seite 1"});
  EXPECT_EQ(job.pages[0].control, "\x1bM");
  EXPECT_EQ(job.pages[1].lines, (Lines{"", "Seite 2"}));
  EXPECT_EQ(job.pages[1].control, "\x1bM");
}

// Four jobs end in different ways: normally, failed, without an End(), and failed with a second
// End() behind it.
TEST(PrinterPages, JobsKeepTitleTimeAndHowTheyEnded) {
  const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  auto now = t0;
  // The store takes its clock as a function. The lambda refers to now, so moving that variable
  // forward sets the time of the next job without any waiting.
  PrinterPageStore store({}, [&] { return now; });
  store.Begin("ARTIST-LISTE");
  store.Text("a");
  store.End(false);
  now += std::chrono::minutes(1);
  store.Begin("SUCHERGEBNIS");
  store.Text("b");
  store.End(true);
  now += std::chrono::minutes(1);
  store.Begin("ohne Ende");
  store.Text("c");
  now += std::chrono::minutes(1);
  // Beginning a job closes the one still running. "ohne Ende" was never reported as failed, so it
  // counts as ended well.
  store.Begin("LETZTE");
  store.Text("d");
  store.End(true);
  store.End(false);  // no job runs: nothing changes

  const auto jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 4u);
  struct Want {
    const char* title;
    int minutes;
    bool failed;
  };
  const Want want[] = {{"ARTIST-LISTE", 0, false},
                       {"SUCHERGEBNIS", 1, true},
                       {"ohne Ende", 2, false},
                       {"LETZTE", 3, true}};
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(want[i].title);
    EXPECT_EQ(jobs[i].title, want[i].title);
    EXPECT_EQ(jobs[i].began, t0 + std::chrono::minutes(want[i].minutes));
    EXPECT_FALSE(jobs[i].running);
    EXPECT_EQ(jobs[i].failed, want[i].failed);
    // The first job has no predecessor to compare with; from then on the identifiers must rise in
    // order of printing.
    if (i > 0) {
      EXPECT_GT(jobs[i].id, jobs[i - 1].id);
    }
  }
}

// A control sequence is enough to open the job, and the text after it goes into that same job
// instead of starting another.
TEST(PrinterPages, TextWithoutABegunJobOpensAnUntitledOne) {
  PrinterPageStore store;
  store.Control("\x1bM");
  store.Text("x");
  auto jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "");
  EXPECT_TRUE(jobs[0].running);
  EXPECT_EQ(jobs[0].pages.at(0).control, "\x1bM");
  EXPECT_EQ(jobs[0].pages.at(0).lines, Lines{"x"});
  store.End(false);
  // The untitled job has ended, so this text must not be added to it and opens a second one.
  store.Text("y");
  jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_FALSE(jobs[0].running);
  EXPECT_TRUE(jobs[1].running);
}

// Titles count towards the bytes, so each of the first three jobs takes 1 + 30 = 31.
TEST(PrinterPages, TheOldestJobsGoFirstWhenBytesRunOut) {
  PrinterPageStore store({.bytes = 100, .jobs = 10});
  for (const char* title : {"A", "B", "C"}) {
    store.Begin(title);
    store.Text(std::string(30, 'x'));
    store.End(false);
  }
  // 3 x 31 bytes fit; the fourth job's title and text push out the two oldest.
  store.Begin("D");
  // The title D brings the total to 94, and 30 more would make 124. Dropping A with its 31 leaves
  // 93, so B and C can stay.
  store.Text(std::string(30, 'y'));
  auto jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].title, "B");
  // 93 + 20 = 113 is again too much, so B goes and 82 remain. The running job loses nothing and is
  // not marked as cut.
  store.Text(std::string(20, 'y'));
  jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].title, "C");
  EXPECT_EQ(jobs[1].title, "D");
  EXPECT_FALSE(jobs[1].cut);
}

// The titles take a few bytes out of 1000, so the limit of two jobs alone decides. Jobs without
// any text count towards it too.
TEST(PrinterPages, TheOldestJobsGoFirstBeyondTheJobLimit) {
  PrinterPageStore store({.bytes = 1000, .jobs = 2});
  for (const char* title : {"A", "B", "C"}) {
    store.Begin(title);
    store.End(false);
  }
  const auto jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].title, "B");
  EXPECT_EQ(jobs[1].title, "C");
}

TEST(PrinterPages, AJobTooBigForTheStoreKeepsItsBeginningAndIsMarkedCut) {
  PrinterPageStore store({.bytes = 17, .jobs = 10});
  store.Begin("OLD");
  store.Text("old");
  store.End(false);
  store.Begin("BIG");
  // OLD takes 3 + 3 bytes and the title BIG 3, which makes 9. These 13 would bring 22, so OLD is
  // dropped and 16 of 17 are in use. From here no older job is left to make room.
  store.Text("0123456789\f\r\n");
  store.Control("\x1bM");  // 2 bytes more than room: dropped whole
  store.Text("abcdefghij");
  store.Text("more");
  store.End(false);
  const auto jobs = store.Since(0).jobs;
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "BIG");
  EXPECT_TRUE(jobs[0].cut);
  // The form feed ended the first page, and nothing of the later texts was kept, so no second page
  // appears.
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  EXPECT_EQ(jobs[0].pages[0].lines, Lines{"0123456789"});
  EXPECT_EQ(jobs[0].pages[0].control, "");
}

// A watcher hears of each change with the revision already risen, of nothing that changed
// nothing, and of nothing once it stopped watching.
TEST(PrinterPages, AWatcherHearsOfEveryChangeUntilItStops) {
  PrinterPageStore store({.bytes = 8, .jobs = 10});
  std::vector<std::uint64_t> heard;
  // The callback asks the store for its revision, so the store must allow being called from inside
  // a notification.
  const auto watch = store.Watch([&] { heard.push_back(store.Revision()); });
  // The title, the text with its form feed and the control sequence take 1 + 5 + 2 bytes and fill
  // the store exactly. Cutting the job is a change of its own and is heard as revision 4, the end
  // as 5.
  store.Begin("A");
  store.Text("1234\f");
  store.Control("\x1bM");
  store.Text("");
  store.Text("xyz");   // beyond the bytes: cut
  store.Text("more");  // a cut job takes nothing more
  store.End(false);
  store.End(false);  // none runs
  EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
  store.Unwatch(watch);
  store.Begin("B");
  EXPECT_EQ(heard.size(), 5u);
  // The store keeps counting without the watcher: the new job made revision 6, though five calls
  // were heard.
  EXPECT_EQ(store.Revision(), 6u);
}

// Every job is listed in each answer, but pages come only from the first changed one on. A
// firstPage equal to pageCount therefore means that nothing on the pages is new.
TEST(PrinterPages, AReaderGetsOnlyThePagesChangedSinceItsRevision) {
  PrinterPageStore store;
  store.Begin("FIRST");
  store.Text("done\f");
  store.End(false);
  store.Begin("SECOND");
  store.Text("p1\f\r\np2");
  const auto first = store.Since(0);
  ASSERT_EQ(first.jobs.size(), 2u);
  EXPECT_EQ(first.jobs[1].pageCount, 2);

  // Adds to the page already read, ends it and begins a third. The reader has to get page 2 again
  // in full and not just the added words.
  store.Text(" more\r\n\f\r\np3");
  const auto second = store.Since(first.revision);
  EXPECT_GT(second.revision, first.revision);
  ASSERT_EQ(second.jobs.size(), 2u);
  EXPECT_EQ(second.jobs[0].pageCount, 1);
  EXPECT_EQ(second.jobs[0].firstPage, 1);
  EXPECT_TRUE(second.jobs[0].pages.empty());
  EXPECT_EQ(second.jobs[1].pageCount, 3);
  // Page indexes count from 0, so this is the second page, "p2 more".
  EXPECT_EQ(second.jobs[1].firstPage, 1);
  ASSERT_EQ(second.jobs[1].pages.size(), 2u);
  EXPECT_EQ(second.jobs[1].pages[0].lines, (Lines{"", "p2 more"}));
  EXPECT_EQ(second.jobs[1].pages[1].lines, (Lines{"", "p3"}));

  const auto idle = store.Since(second.revision);
  EXPECT_EQ(idle.revision, second.revision);
  EXPECT_TRUE(idle.jobs[1].pages.empty());

  store.End(true);
  const auto ended = store.Since(second.revision);
  EXPECT_TRUE(ended.jobs[1].failed);
  // Ending a job raises the revision and sets the failed mark but touches none of its 3 pages, so
  // no text is sent again.
  EXPECT_EQ(ended.jobs[1].firstPage, 3);
}

// A reader that shows a few pages of a long job gets their texts only, and of the other jobs
// none, with every job's count and first changed page as without a window.
TEST(PrinterPages, AWindowGivesTheTextsOfItsPagesOnly) {
  PrinterPageStore store;
  store.Begin("OTHER");
  store.Text("o1\f");
  store.End(false);
  store.Begin("LONG");
  store.Text("p1\fp2\fp3\fp4\fp5");
  // Identifiers are read from the store, since the window names its job by identifier and not by
  // position.
  const std::uint64_t other = store.Since(0).jobs[0].id, long_job = store.Since(0).jobs[1].id;
  // A window gives the first and last page index, both included, so 1 to 3 yields p2 to p4. Bounds
  // outside the job are cut to it: -4 becomes 0 and 99 ends at p5. When a window holds no page,
  // pagesFrom is the page count, 5.
  const struct {
    const char* what;
    PrinterPageWindow window;
    int from;
    std::vector<std::string> texts;
  } cases[] = {
      {"pages 2 to 4", {long_job, 1, 3}, 1, {"p2", "p3", "p4"}},
      {"past the last page", {long_job, 3, 99}, 3, {"p4", "p5"}},
      {"beyond the job", {long_job, 7, 9}, 5, {}},
      {"a window turned about", {long_job, 3, 1}, 5, {}},
      {"below the first page", {long_job, -4, 0}, 0, {"p1"}},
      {"no such job", {99, 0, 9}, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto snapshot = store.Since(0, c.window);
    EXPECT_TRUE(snapshot.windowed);
    ASSERT_EQ(snapshot.jobs.size(), 2u);
    EXPECT_EQ(snapshot.jobs[0].id, other);
    EXPECT_TRUE(snapshot.jobs[0].pages.empty());
    const auto& job = snapshot.jobs[1];
    // Count and first changed page ignore the window, so a view can size its scroll range without
    // having the texts.
    EXPECT_EQ(job.pageCount, 5);
    EXPECT_EQ(job.firstPage, 0);
    EXPECT_EQ(job.pagesFrom, c.from);
    std::vector<std::string> texts;
    for (const auto& page : job.pages)
      texts.push_back(page.lines.empty() ? "" : page.lines[0]);
    EXPECT_EQ(texts, c.texts);
  }

  // Since a revision: the changed pages within the window.
  const std::uint64_t seen = store.Since(0).revision;
  // Without a form feed the text goes onto the last page, index 4, the only one changed since the
  // revision noted above.
  store.Text(" mehr");
  const auto changed = store.Since(seen, PrinterPageWindow{long_job, 0, 9});
  EXPECT_EQ(changed.jobs[1].firstPage, 4);
  EXPECT_EQ(changed.jobs[1].pagesFrom, 4);
  ASSERT_EQ(changed.jobs[1].pages.size(), 1u);
  EXPECT_EQ(changed.jobs[1].pages[0].lines, (Lines{"p5 mehr"}));
  // Page 4 changed but lies outside a window of 0 to 3, so no text comes.
  EXPECT_TRUE(store.Since(seen, PrinterPageWindow{long_job, 0, 3}).jobs[1].pages.empty());
}

// A reader that polls while a job prints, keeping the pages as the view does (the ones before
// `firstPage` from its earlier answers), ends with what a reader from scratch gets. The printer
// waits for a poll now and then, mid-page and at page ends, so that the two interleave.
TEST(PrinterPages, PagesReadWhilePrintingAddUpToTheWholeJob) {
  PrinterPageStore store;
  std::atomic<bool> done = false;
  std::atomic<int> polls = 0;
  std::thread printer([&] {
    store.Begin("LAUFEND");
    for (int line = 1; line <= 3000; ++line) {
      store.Text("Zeile " + std::to_string(line) + "\r\n");
      if (line % 40 == 0)
        store.Text("\f\r\n");
      if (line % 500 == 0)
        store.Control("\x1bM");
      // Pages have 40 lines, so waiting every 30 stops mid-page at 30, 60 and 90 and at a page end
      // at 120.
      if (line % 30 == 0) {
        // Remembers the count and waits for it to move, which happens when the reader finishes a
        // round.
        const int seen = polls;
        while (polls == seen)
          std::this_thread::yield();
      }
    }
    store.End(false);
    // Set after End(), so a reader that sees it true finds the job complete in the store.
    done = true;
  });
  std::map<std::uint64_t, std::vector<PrinterPage>> kept;
  std::uint64_t revision = 0;
  // Only EXPECTs until the join: the printer waits for the polls.
  for (bool last = false; !last; ++polls) {
    // Read before the snapshot is taken. The other way round, the printer could finish between the
    // two steps and the loop would stop without its last pages.
    last = done;
    const auto snapshot = store.Since(revision);
    EXPECT_GE(snapshot.revision, revision);
    revision = snapshot.revision;
    for (const auto& job : snapshot.jobs) {
      auto& pages = kept[job.id];
      // The answer may begin no later than where the kept pages end, or there would be a gap.
      EXPECT_LE(job.firstPage, static_cast<int>(pages.size()));
      // Drops the kept pages from the first changed one on, so that the new copies replace them
      // instead of standing beside them.
      pages.resize(job.firstPage);
      pages.insert(pages.end(), job.pages.begin(), job.pages.end());
      EXPECT_EQ(pages.size(), static_cast<std::size_t>(job.pageCount));
    }
  }
  printer.join();
  const auto whole = store.Since(0).jobs.at(0);
  ASSERT_EQ(kept.size(), 1u);
  const auto& read = kept.begin()->second;
  // 3000 lines at 40 to a page make 75. The line end and the control sequence after the last form
  // feed do not add a sheet.
  EXPECT_EQ(whole.pageCount, 75);
  ASSERT_EQ(read.size(), whole.pages.size());
  for (std::size_t p = 0; p < read.size(); ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(read[p].lines, whole.pages[p].lines);
    EXPECT_EQ(read[p].control, whole.pages[p].control);
  }
}

TEST(PrinterPages, TheProcessStoreIsFedWithoutADisplay) {
  // This store is shared by the whole process and may hold jobs already, so the test asks for
  // changes since now and looks at the last job.
  const auto before = ProcessPrinterPages().Since(0).revision;
  PrinterJobBegin("PROZESS");
  PrinterJobControl("\x1bM");
  PrinterJobText("Seite\r\n\f\r\nzwei");
  PrinterJobEnd(true);
  const auto snapshot = ProcessPrinterPages().Since(before);
  ASSERT_FALSE(snapshot.jobs.empty());
  const auto& job = snapshot.jobs.back();
  EXPECT_EQ(job.title, "PROZESS");
  EXPECT_TRUE(job.failed);
  EXPECT_EQ(job.pageCount, 2);
  EXPECT_EQ(job.pages.at(0).control, "\x1bM");
}

}  // namespace
}  // namespace rf::gui
