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

// A record's text at a column: its bytes pass through PrinterText, so a control byte typed or
// converted into a field cannot reach the printer as a command.
void FieldAt(App& app, int column, std::string_view text) {
  LprintTab(app, column);
  LprintPrinterText(app, text);
}

// A field as Carrier::Text gives it, without the copy.
std::string_view Trimmed(RecordView record, Field field) {
  return TrimTrailingBlanks(record.Raw(field));
}

const std::string kRule(80, '-');
const std::string kDoubleRule(80, '=');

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

bool TrackEmpty(RecordView record, int k) {
  const std::string_view raw = record.Raw(Einzeltitel(k));
  return TrimTrailingBlanks(raw.substr(0, raw.find('\0'))).empty();
}

void PrintTrack(App& app, RecordView record, int column, int k) {
  LprintTab(app, column);
  LprintText(app, TrackLabel(k));
  LprintPrinterText(app, Trimmed(record, Einzeltitel(k)));
}

}  // namespace

void PrintTitleEntry(App& app, int runningNumber) {
  PrintTitleEntry(app, app.buffers.Arbeitssatz.View(), runningNumber);
}

void PrintTitleEntry(App& app, RecordView record, int runningNumber) {
  app.printJob.continuePrinting = true;
  app.shell.activityName = "TITEL DRUCKEN";
  FieldAt(app, 8, Trimmed(record, kMusikart));
  LprintLineEnd(app);
  LprintTab(app, 8);
  LprintText(app, FormatPicture("#### ", runningNumber));
  FieldAt(app, 20, Trimmed(record, kInterpret));
  FieldAt(app, 54, Trimmed(record, kTitel));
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
  LprintText(app, kRule);
  LprintLineEnd(app);
  if (!GoOn(app, 2))
    TraceAbort(app);
}

void PrintTrackBlock(App& app) {
  PrintTrackBlock(app, app.buffers.Arbeitssatz.View());
}

void PrintTrackBlock(App& app, RecordView record) {
  app.shell.activityName = "EINZELTITEL-DRUCK";
  // A carrier without track 1 has no block, whatever later tracks hold.
  if (TrackEmpty(record, 1))
    return;
  for (int k = 1; k < kTrackCount; k += 2) {
    if (!TrackEmpty(record, k))
      PrintTrack(app, record, 20, k);
    const bool pairEnds = TrackEmpty(record, k + 1);
    if (!pairEnds) {
      PrintTrack(app, record, 54, k + 1);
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
  LprintText(app, kDoubleRule);
  LprintLineEnd(app);
  LprintLineEnd(app);
  GoOn(app, 2);
}

}  // namespace rf::printing
