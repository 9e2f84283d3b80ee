// The printer output channel: LPT1 with its line width of 138 columns and a column counter. A
// byte of 32 or more advances the column, a control byte does not. A job's first bytes are
// written at once, the rest in pieces of 64 KiB, each page at the latest before its page
// question, the end at the job's end; the printer view gets the text in the same pieces. Every
// function that prints can fail with the printer's failures (platform::Failure of kind
// kDeviceOffline, kOutOfPaper or kTimeout), which abandon the job through the error handler of the
// command loop.
#pragma once

#include <string>
#include <string_view>

#include "printing/app.h"

namespace rf::printing {

inline constexpr int kLineWidth = 138;

// A line end first when the text does not fit the rest of the line (and fits a line); then
// the bytes, with a line end as soon as a printable byte reaches column 138.
void LprintText(App& app, std::string_view text);
// LprintText(app, PrinterText(text)), without the copy: a record's field as it is printed.
void LprintPrinterText(App& app, std::string_view text);
// Blanks up to column n (1 to 138), so the next byte lands there; a line end first when the
// line is already past it.
void LprintTab(App& app, int column);
// CR LF; the column is 0.
void LprintLineEnd(App& app);
// Byte 12 as text, then a line end.
void LprintFormFeed(App& app);
// The control sequence of the printer, sent raw, kept apart from the text in the printer view.
void LprintControl(App& app, std::string_view sequence);

// "SEITENEU" or another page question of `key` for page `page`, asked once every byte of the
// job so far is on the target: the page the person is asked after has been printed, and a
// printer that failed meanwhile shows its box now, not after the answer. True for yes.
bool PageQuestion(App& app, std::string_view key, int page);

// The job's output is complete: the port is closed, so that a print queue prints it, before
// the job's closing message. Also after a stop at a page question.
void EndPrintOutput(App& app);
// After a failure: the port of a running job is dropped without waiting for it, and the job is
// marked failed in the printer view.
void AbandonPrintOutput(App& app);

// A text from a record or the search criteria as it may reach the printer: bytes below 32 and
// 127 become blanks, so a field cannot send printer commands or eject a page.
std::string PrinterText(std::string_view text);

}  // namespace rf::printing
