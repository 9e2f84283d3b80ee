// The page header and the page-break check that every printed list and print shares.
#include "printing/page_layout.h"

#include <string>

#include "common/cp437.h"
#include "common/picture.h"
#include "common/text.h"
#include "printing/channel.h"
#include "shell/boxes.h"

namespace rf::printing {

namespace {

// A page holds 49 lines below its header; the check leaves room for the footer's two.
constexpr int kPageLines = 49;

const std::string kRule(80, '\xC4');  // 80 x "─"

void BoxLine(App& app, std::string_view left, std::string_view right) {
  LprintTab(app, 8);
  LprintText(app, std::string(left) + kRule + std::string(right));
  LprintLineEnd(app);
}

// Columns 8, 20, 54 and 75 carry the number, the artist, the title and the year of an entry.
void ColumnHeads(App& app, const std::string& mode) {
  const bool extended = mode == "LABEL";
  if (mode == "IT") {
    LprintTab(app, 8);
    LprintText(app, "Musikart:/");
    LprintLineEnd(app);
    LprintTab(app, 8);
    LprintText(app, "Nr.:");
    LprintTab(app, 20);
    LprintText(app, "Interpret:");
    LprintTab(app, 54);
    LprintText(app, "Titel:");
    LprintLineEnd(app);
  } else if (mode == "ALLE" || extended) {
    LprintTab(app, 8);
    LprintText(app, "Musikart:/");
    LprintTab(app, 20);
    LprintText(app, "Interpret:");
    LprintTab(app, 54);
    LprintText(app, "Titel:");
    LprintLineEnd(app);
    LprintTab(app, 8);
    LprintText(app, "Nr.:");
    LprintTab(app, 20);
    LprintText(app, extended ? "Label:" : "Einzeltitel:");
    LprintTab(app, 54);
    LprintText(app, extended ? "Aufnahme:" : "Einzeltitel:");
    if (extended) {
      LprintTab(app, 75);
      LprintText(app, "Jahr:");
    }
    LprintLineEnd(app);
  } else {
    return;
  }
  LprintTab(app, 8);
  LprintText(app, kRule);
  LprintLineEnd(app);
}

}  // namespace

void PrintPageHeader(App& app) {
  std::string& sequence = app.lpt1.Drucksequenz;
  // Pages printed before a printer was confirmed still set the printer up, and from then on
  // with the same bytes.
  if (sequence.empty())
    sequence = "\x1bM";
  LprintControl(app, sequence);
  LprintLineEnd(app);

  const PrintJob& job = app.printJob;
  LprintTab(app, 40);
  LprintText(app, "Seite: -" + FormatPicture("###", job.pageNumber) + " -");
  LprintLineEnd(app);
  BoxLine(app, "┌"_cp, "┐"_cp);
  LprintTab(app, 8);
  LprintText(app, "│"_cp + job.title);
  LprintTab(app, 89);
  LprintText(app, "│"_cp);
  LprintLineEnd(app);
  BoxLine(app, "└"_cp, "┘"_cp);
  LprintLineEnd(app);
  ColumnHeads(app, job.mode);
  LprintLineEnd(app);
}

bool CheckPageBreak(App& app) {
  PrintJob& job = app.printJob;
  job.continuePrinting = true;
  if (job.lineCount + 2 > kPageLines) {
    job.lineCount = 0;
    ++job.pageNumber;
    // The footer carries the number of the page that follows.
    LprintLineEnd(app);
    LprintTab(app, 75);
    LprintText(app, "Seite -" + DecimalText(job.pageNumber) + " -");
    LprintLineEnd(app);
    LprintFormFeed(app);
    job.continuePrinting = PageQuestion(app, "SEITENEU", job.pageNumber);
    if (job.continuePrinting)
      PrintPageHeader(app);
  }
  return job.continuePrinting;
}

}  // namespace rf::printing
