// What every printed page shares: the header with the control sequence, the title box and the
// column heads, and the page-break check with its footer, form feed and page question.
#pragma once

#include "printing/app.h"

namespace rf::printing {

// The page header for app.printJob's title, mode and page number. An empty Drucksequenz
// becomes ESC "M" first and stays so until the next printer is confirmed.
void PrintPageHeader(App& app);

// Called right after lineCount has grown by the lines just printed. With 48 or more body lines
// on the page: footer with the next page number, form feed, the question "SEITENEU" for it and,
// on Yes, the next page's header. Returns continuePrinting (false: the person said No).
bool CheckPageBreak(App& app);

}  // namespace rf::printing
