// The carrier entry and the track block of the printed lists, from the Arbeitssatz.
#include "printing/entries.h"

#include <string>

#include "common/carrier.h"
#include "common/picture.h"
#include "common/text.h"
#include "printing/channel.h"
#include "printing/page_layout.h"

namespace rf::printing {

namespace {

const Carrier& Work(const App& app) {
  return app.buffers.Arbeitssatz;
}

// A record's text at a column: its bytes pass through PrinterText, so a control byte typed or
// converted into a field cannot reach the printer as a command.
void FieldAt(App& app, int column, std::string_view text) {
  LprintTab(app, column);
  LprintText(app, PrinterText(text));
}

// The page question after the lines just counted; false when the person stopped the job.
bool GoOn(App& app, int lines) {
  app.printJob.lineCount += lines;
  if (CheckPageBreak(app))
    return true;
  app.printJob.aborted = true;
  return false;
}

void TraceAbort(App& app) {
  app.console.WriteLine(app.shell.activityName + " Abbruch!");
}

// " 1. " to "18. ".
std::string TrackLabel(int k) {
  return (k < 10 ? " " : "") + std::to_string(k) + ". ";
}

bool TrackEmpty(const Carrier& record, int k) {
  return TextBereinigen(record.Raw(Einzeltitel(k))).empty();
}

void PrintTrack(App& app, int column, int k) {
  LprintTab(app, column);
  LprintText(app, TrackLabel(k));
  LprintText(app, PrinterText(Work(app).Text(Einzeltitel(k))));
}

}  // namespace

void PrintTitleEntry(App& app, int runningNumber) {
  app.printJob.continuePrinting = true;
  app.shell.activityName = "TITEL DRUCKEN";
  const Carrier& record = Work(app);
  FieldAt(app, 8, record.Text(kMusikart));
  LprintLineEnd(app);
  LprintTab(app, 8);
  LprintText(app, FormatPicture("#### ", runningNumber));
  FieldAt(app, 20, record.Text(kInterpret));
  FieldAt(app, 54, record.Text(kTitel));
  LprintLineEnd(app);
  if (!GoOn(app, 2)) {
    TraceAbort(app);
    return;
  }
  app.printJob.continuePrinting = true;
  if (app.printJob.mode != "LABEL")
    return;
  // Untrimmed, so that recording and year keep their columns on every line.
  FieldAt(app, 20, record.Raw(kLabel));
  FieldAt(app, 54, record.Raw(kAufnahme));
  FieldAt(app, 75, record.Raw(kJahr));
  LprintLineEnd(app);
  LprintTab(app, 8);
  LprintText(app, std::string(80, '-'));
  LprintLineEnd(app);
  if (!GoOn(app, 2))
    TraceAbort(app);
}

void PrintTrackBlock(App& app) {
  app.shell.activityName = "EINZELTITEL-DRUCK";
  const Carrier& record = Work(app);
  // A carrier without track 1 has no block, whatever later tracks hold.
  if (TrackEmpty(record, 1))
    return;
  for (int k = 1; k < kTrackCount; k += 2) {
    if (!TrackEmpty(record, k))
      PrintTrack(app, 20, k);
    const bool pairEnds = TrackEmpty(record, k + 1);
    if (!pairEnds) {
      PrintTrack(app, 54, k + 1);
      LprintLineEnd(app);
    }
    // The pair that ends the block counts as a line, printed or not.
    if (!GoOn(app, 1)) {
      TraceAbort(app);
      return;
    }
    if (pairEnds)
      break;
  }
  // An odd track without its partner leaves its line open; the tab ends it.
  LprintTab(app, 8);
  LprintText(app, std::string(80, '='));
  LprintLineEnd(app);
  LprintLineEnd(app);
  GoOn(app, 2);
}

}  // namespace rf::printing
