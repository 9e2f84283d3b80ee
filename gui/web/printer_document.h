// The printer view's data as the web display serves it: the page store's jobs as JSON, texts in
// UTF-8, for the view's page (page/drucker.js) to poll.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gui/printer_page_store.h"

namespace rf::gui::web {

// {"rev": n, "jobs": [{"id", "title", "began" (local time "DD.MM.YYYY HH:MM:SS"), "running",
// "failed", "cut", "pageCount", "from", "pages": [{"lines": [...], "control": "027 077"}]}]};
// "pages" holds the pages from "from" on, the ones changed since the revision asked for.
std::string PrinterPagesJson(const PrinterPagesSnapshot& snapshot);

// What GET /drucker.json?seit=REV&warten=1&auftrag=ID&von=A&bis=B asks: the pages since REV (0
// when absent or not a number), whether the answer is to wait for a change when there is none
// since REV, and with auftrag (a number) only the texts of job ID's pages A to B (0 and 0 when
// absent or not numbers).
struct PrinterPagesQuestion {
  std::uint64_t since = 0;
  bool wait = false;
  std::optional<PrinterPageWindow> window;
};
PrinterPagesQuestion PrinterPagesQuestionOf(std::string_view query);

// The answer: the process store's jobs since the revision asked for; in an answer for a window
// each job also has "first", the page that "pages" starts with.
std::string PrinterPagesAnswer(const PrinterPagesQuestion& question);

// The control sequence as a person reads it in drucker.dat: each byte as three decimal digits.
std::string ControlText(std::string_view bytes);

}  // namespace rf::gui::web
