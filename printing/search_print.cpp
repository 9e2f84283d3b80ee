// The search-result print.
#include "printing/search_print.h"

#include <array>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "gui/printer_pages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "printing/channel.h"
#include "printing/entries.h"
#include "printing/page_layout.h"
#include "shell/boxes.h"
#include "store/record_store.h"

namespace rf::printing {

namespace {

// Prints the hits of the last search. PrintSearchResult prepares the shared PrintJob, asks for
// page 1, then opens the printer job, prints header and criteria, and reads the hits one by one
// into the Arbeitssatz for PrintHit. A stop at a page question comes back as false from PrintHit,
// which ends the loop but not the closing steps of the job.
constexpr const char* kWorkFile = "SUCH.ERG";

// The criteria block under the first page's header; it counts no lines.
void PrintCriteria(App& app) {
  const search::State& search = app.search;
  const std::array<std::pair<std::string, const std::string*>, 4> criteria = {{
      {"Tonträger  : "_cp, &search.mediumCriterion},
      {"Titel      : ", &search.titleCriterion},
      {"Interpret  : ", &search.artistCriterion},
      {"Einzeltitel: ", &search.trackCriterion},
  }};
  LprintLineEnd(app);
  LprintTab(app, 8);
  LprintText(app, "Suchbegriffe:");
  LprintLineEnd(app);
  LprintTab(app, 8);
  LprintText(app, "-------------");
  LprintLineEnd(app);
  for (const auto& [caption, text] : criteria) {
    // A search by title alone prints just the "Titel" line under the heading.
    if (text->empty())
      continue;
    LprintTab(app, 8);
    LprintText(app, caption + PrinterText(*text));
    LprintLineEnd(app);
  }
  LprintLineEnd(app);
}

// One hit from the Arbeitssatz; false when the person stopped at a page question.
bool PrintHit(App& app, int runningNumber) {
  PrintJob& job = app.printJob;
  PrintTitleEntry(app, runningNumber);
  if (job.aborted)
    return false;
  if (job.mode != "ALLE")
    return true;
  LprintTab(app, 8);
  LprintText(app, std::string(80, '-'));
  LprintLineEnd(app);
  job.lineCount += 1;
  // The rule is counted before this check. A No arrives only as the result here, so the flag is
  // set by hand.
  if (!CheckPageBreak(app)) {
    job.aborted = true;
    return false;
  }
  PrintTrackBlock(app);
  return !job.aborted;
}

}  // namespace

void PrintSearchResult(App& app) {
  PrintJob& job = app.printJob;
  app.shell.activityName = "SUCHERGEBNIS DRUCKEN";
  // A stop left over from an earlier job would make PrintHit give up at the first hit.
  job.aborted = false;
  job.mode = app.search.trackCriterion.empty() ? "IT" : "ALLE";
  // Created or emptied; nothing is written into it, so nothing of it stays open when the job
  // is abandoned.
  platform::WriteFileAtomically(kWorkFile, {});
  job.title = "SUCHERGEBNIS-LISTE VOM " + platform::DateText();
  job.lineCount = 0;
  job.pageNumber = 1;
  // No printer job is open yet, so a No can return without ending one.
  if (!PageQuestion(app, "SEITENEU", job.pageNumber))
    return;

  gui::PrinterJobBegin(job.title);
  PrintPageHeader(app);
  PrintCriteria(app);
  bool complete = true;
  // Hits lie in recordIndex[1..hitCount], the vector the list sort also overwrites, so no sort may
  // run between search and print. With no hits, header and criteria still print.
  for (int i = 1; complete && i <= app.search.hitCount; ++i) {
    SatzLesen(app.database, app.records.recordIndex[static_cast<std::size_t>(i)],
              app.buffers.Arbeitssatz);
    complete = PrintHit(app, i);
  }
  EndPrintOutput(app);
  gui::PrinterJobEnd(false);
  if (!complete)
    return;
  shell::InfoBox2(app, "DRUCKFERTIG");
  app.console.WriteLine("Dialog: " + app.shell.activityName + " fertig!");
}

}  // namespace rf::printing
