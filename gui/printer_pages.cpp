// The printing layer's feed of the printer view: one store for the whole process, kept whether
// or not a display shows it.
#include "gui/printer_pages.h"

#include "gui/printer_page_store.h"

namespace rf::gui {

PrinterPageStore& ProcessPrinterPages() {
  static PrinterPageStore store;
  return store;
}

void PrinterJobBegin(std::string_view title) {
  ProcessPrinterPages().Begin(title);
}

void PrinterJobText(std::string_view bytes) {
  ProcessPrinterPages().Text(bytes);
}

void PrinterJobControl(std::string_view bytes) {
  ProcessPrinterPages().Control(bytes);
}

void PrinterJobEnd(bool failed) {
  ProcessPrinterPages().End(failed);
}

}  // namespace rf::gui
