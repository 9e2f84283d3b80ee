// A known printer stream of rfgui-demo (menu commands 31 to 34), fed to the printer view through
// gui/printer_pages.h as the printing layer feeds it: the browser tests read it back.
#pragma once

namespace rf::gui::demo {

// Begins the job "DRUCKPROBE" and prints its first two pages; the job keeps running.
void BeginPrintSample();
// Prints the third page and ends the job (begun anew when none runs).
void FinishPrintSample();
// A job "FEHLDRUCK" with one line, ended as failed.
void PrintFailedSample();
// A finished job "LANGER DRUCK" of `pages` pages of 30 list-like lines each, as long as a list
// of a full collection (the benchmarks' printer view).
void PrintLongSample(int pages);

}  // namespace rf::gui::demo
