// The printed pages of this run, kept by the GUI service for a display that can show them (the
// web display's printer view): what the printing layer sent to LPT1, job by job. The store is
// bounded; the oldest jobs go first. Texts are CP437 bytes as they went to the printer.
#pragma once

#include <string_view>

namespace rf::gui {

// A new job under its list title; the time is taken by the service.
void PrinterJobBegin(std::string_view title);
// Printed bytes of the running job: text, CR, LF, tab and form feed (a new page).
void PrinterJobText(std::string_view bytes);
// The printer's control sequence, kept apart from the text so it is never shown as text.
void PrinterJobControl(std::string_view bytes);
// The job's end; `failed` when a printer failure abandoned it.
void PrinterJobEnd(bool failed);

}  // namespace rf::gui
