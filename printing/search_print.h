// The print of the last search's hits, from the print button of the search result list.
#pragma once

#include "printing/app.h"

namespace rf::printing {

// "SUCHERGEBNIS DRUCKEN": after the question for page 1, the criteria the search kept and every
// hit in hit order, with its tracks when the search asked for a track title. "DRUCKFERTIG" at
// the end, not after No at a page question.
void PrintSearchResult(App& app);

}  // namespace rf::printing
