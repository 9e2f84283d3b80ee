// The two entry formats of every printed list, printed from the Arbeitssatz.
#pragma once

#include "common/carrier.h"
#include "printing/app.h"

namespace rf::printing {

// "TITEL DRUCKEN": the genre line and the line with running number, artist and title; in mode
// "LABEL" also label, recording and year and a rule. Sets aborted when the person stopped at a
// page question.
void PrintTitleEntry(App& app, int runningNumber);
// The same of `record`, which a list reads where it lies in the file.
void PrintTitleEntry(App& app, RecordView record, int runningNumber);

// "EINZELTITEL-DRUCK": the tracks two to a line up to the first gap, closed by a double rule.
// Sets aborted when the person stopped at a page question.
void PrintTrackBlock(App& app);
void PrintTrackBlock(App& app, RecordView record);

}  // namespace rf::printing
