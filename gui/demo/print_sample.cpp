// The demo's printer stream: a box drawn with CP437 characters, umlauts, tabs, a line to
// column 138, text that looks like markup, and the control sequence ESC M ahead of the pages.
#include "gui/demo/print_sample.h"

#include <iostream>
#include <string>

#include "common/cp437.h"
#include "gui/printer_pages.h"

namespace rf::gui::demo {
namespace {

// The escape ends at M, which is no hex digit, so the string is the byte 1B followed by the
// letter.
constexpr char kEscM[] = "\x1bM";
// True from BeginPrintSample until another function here ends the job or begins its own;
// FinishPrintSample reads it to decide whether to begin one.
bool g_running = false;

std::string Repeat(std::string_view piece, int count) {
  std::string s;
  for (int i = 0; i < count; ++i)
    s += piece;
  return s;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Besides padding, resize cuts a longer text to `width`, so a cell cannot push the border after
  // it.
  padded.resize(width, ' ');
  return padded;
}

std::string Line(std::string_view text) {
  return std::string(text) + "\r\n";
}

void Print(std::string_view bytes) {
  PrinterJobText(bytes);
}

}  // namespace

void BeginPrintSample() {
  PrinterJobBegin("DRUCKPROBE");
  g_running = true;
  PrinterJobControl(kEscM);
  // The lengths 30 and 20 must equal the cell widths given to Padded below, or the corners and
  // borders no longer line up.
  const std::string bar(30, '\xC4'), narrow(20, '\xC4');
  Print(Line("Rillenfix-Druckprobe\t\t\t\t\tSeite: - 1 -"));
  Print(Line("\xDA" + bar + "\xC2" + narrow + "\xBF"));
  Print(Line("\xB3" + Padded(" Interpret", 30) + "\xB3" + Padded(" Titel", 20) + "\xB3"));
  Print(Line("\xC3" + bar + "\xC5" + narrow + "\xB4"));
  // The text becomes CP437 before it is padded because Padded counts bytes: this one has 15 there
  // but 17 in UTF-8, which would leave the border two columns short.
  Print(Line("\xB3" + Padded(" Müller & Söhne"_cp, 30) + "\xB3" +
             Padded(" <b>kein Markup</b>", 20) + "\xB3"));
  Print(Line("\xC0" + bar + "\xC1" + narrow + "\xD9"));
  Print(Line(Repeat("\xCD", 90)));
  // 137 columns of padded text put the bar in column 138.
  Print(Line(Padded("Bis Spalte 138:", 137) + "|"));
  Print("\f\r\n");
  Print(Line("Seite 2"));
  Print(Line("Nr.\tTonträger\tTitel"_cp));
  Print(Line("1\tCD\tGold"));
  Print(Line("2\tLP\tArrival"));
  Print("\f\r\n");
  std::cout << "printed DRUCKPROBE 2" << std::endl;
}

void FinishPrintSample() {
  if (!g_running)
    PrinterJobBegin("DRUCKPROBE");
  PrinterJobControl(kEscM);
  Print(Line("Seite 3"));
  Print(Line("Ende der Druckprobe"));
  Print("\f\r\n");
  PrinterJobEnd(false);
  g_running = false;
  std::cout << "printed DRUCKPROBE 3" << std::endl;
}

void PrintFailedSample() {
  PrinterJobBegin("FEHLDRUCK");
  g_running = false;
  Print(Line("Abgebrochen nach einer Zeile"));
  PrinterJobEnd(true);
  std::cout << "printed FEHLDRUCK 1" << std::endl;
}

void PrintLongSample(int pages) {
  PrinterJobBegin("LANGER DRUCK");
  g_running = false;
  int carrier = 0;
  for (int page = 1; page <= pages; ++page) {
    // A sheet is a heading, a rule and 28 rows, 30 lines in all. `carrier` counts on across
    // sheets, so page 2 starts at 29 and 1367 pages end at 38276.
    std::string sheet =
        Line("Rillenfix-Liste\t\t\t\t\t\t\t\tSeite: - " + std::to_string(page) + " -");
    sheet += Line(Repeat("\xCD", 89));
    for (int row = 0; row < 28; ++row) {
      const std::string n = std::to_string(++carrier);
      sheet += Line(Padded(n, 7) + "CD      " + Padded("Interpret " + n, 30) +
                    Padded("Titel " + n, 30) + "Rock/Pop");
    }
    Print(sheet + "\f");
  }
  PrinterJobEnd(false);
  std::cout << "printed LANGER DRUCK " << pages << std::endl;
}

}  // namespace rf::gui::demo
