// What the tests of printed output share: the printer stream a test expects, written the way a
// page is laid out (tabs to columns, rules, the page header and footer), the page questions and
// the closing notice as scenario steps, and a comparison of whole streams that names the first
// line that differs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "gui/service.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {

// The spool file in the application directory that LPT1 writes to when LPT1 is not set.
inline constexpr std::string_view kSpoolFile = "LPT1.PRN";

// The CP437 box characters and rules of the printed pages, in UTF-8 as tests write them.
inline std::string Repeat(std::string_view utf8, int times) {
  std::string text;
  for (int k = 0; k < times; ++k)
    text += utf8;
  return text;
}

// A number as the printer gets it in footers, counts and questions: one blank before it.
inline std::string NumberText(int n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// `digits` places right-aligned, or "%" and the whole number when it is wider: the "###" and
// "#### " pictures of page and running numbers.
inline std::string RightAligned(int n, std::size_t places) {
  const std::string digits = std::to_string(n);
  if (digits.size() > places)
    return "%" + digits;
  return std::string(places - digits.size(), ' ') + digits;
}

// The text filled with blanks to `width` characters: a field printed in its full width.
inline std::string Padded(std::string_view utf8, std::size_t width) {
  std::string text(utf8);
  const std::size_t length = Utf8ToCp437(text).size();
  if (length < width)
    text.append(width - length, ' ');
  return text;
}

// The bytes a printer receives, written as they stand on the paper. Texts are UTF-8 and go out
// as CP437; the column counts the printable bytes of the line, as the printer's does.
class PrinterStream {
 public:
  // Text where the line stands.
  PrinterStream& Text(std::string_view utf8) {
    const std::string text = Utf8ToCp437(utf8);
    for (char c : text) {
      if (static_cast<unsigned char>(c) >= 32)
        ++column_;
    }
    bytes_ += text;
    return *this;
  }
  // Blanks up to column n (from 1), so that the next text starts there. The line end that a
  // printer sends first for a tab left of the column is written with LineEnd: a tab backwards
  // fails the test.
  PrinterStream& Tab(int column) {
    EXPECT_LE(column_, column - 1) << "tab " << column << " at column " << column_ + 1;
    if (column_ < column - 1)
      Text(std::string(static_cast<std::size_t>(column - 1 - column_), ' '));
    return *this;
  }
  // CR LF.
  PrinterStream& LineEnd() {
    bytes_ += "\r\n";
    column_ = 0;
    return *this;
  }
  // `count` line ends: the current line's and count - 1 empty lines.
  PrinterStream& LineEnds(int count) {
    for (int k = 0; k < count; ++k)
      LineEnd();
    return *this;
  }
  // Byte 12 and CR LF.
  PrinterStream& FormFeed() {
    bytes_ += '\f';
    return LineEnd();
  }
  // A printer's control sequence, raw ("\x1bM" for ESC "M").
  PrinterStream& Control(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }

  // The page header of page `page`: the control sequence, "Seite: -" with the page number in
  // three places at column 40, the title box from column 8 to 89, an empty line, the column
  // heads of `mode` ("IT", "ALLE", "LABEL"; none for another) and an empty line.
  PrinterStream& PageHeader(std::string_view control, int page, std::string_view title,
                            std::string_view mode) {
    Control(control).LineEnd();
    Tab(40).Text("Seite: -" + RightAligned(page, 3) + " -").LineEnd();
    Tab(8).Text("┌" + Repeat("─", 80) + "┐").LineEnd();
    Tab(8).Text("│").Text(title).Tab(89).Text("│").LineEnd();
    Tab(8).Text("└" + Repeat("─", 80) + "┘").LineEnd();
    LineEnd();
    const std::string heads = "Musikart:/";
    if (mode == "IT") {
      Tab(8).Text(heads).LineEnd();
      Tab(8).Text("Nr.:").Tab(20).Text("Interpret:").Tab(54).Text("Titel:").LineEnd();
    } else if (mode == "ALLE" || mode == "LABEL") {
      Tab(8).Text(heads).Tab(20).Text("Interpret:").Tab(54).Text("Titel:").LineEnd();
      Tab(8).Text("Nr.:").Tab(20);
      if (mode == "ALLE")
        Text("Einzeltitel:").Tab(54).Text("Einzeltitel:").LineEnd();
      else
        Text("Label:").Tab(54).Text("Aufnahme:").Tab(75).Text("Jahr:").LineEnd();
    } else {
      return LineEnd();
    }
    Tab(8).Text(Repeat("─", 80)).LineEnd();
    return LineEnd();
  }

  // The foot of a full page: an empty line's end, `caption` and the number of the next page at
  // column 75, and the form feed.
  PrinterStream& PageFooter(int nextPage, std::string_view caption = "Seite -") {
    LineEnd().Tab(75).Text(std::string(caption) + NumberText(nextPage) + " -").LineEnd();
    return FormFeed();
  }

  // A carrier's entry: its genre at column 8, then the running number in four places and a
  // blank at 8, the artist at 20 and the title at 54.
  PrinterStream& Entry(int number, const Disc& disc) {
    Tab(8).Text(disc.genre).LineEnd();
    Tab(8).Text(RightAligned(number, 4) + " ").Tab(20).Text(disc.artist);
    return Tab(54).Text(disc.title).LineEnd();
  }
  // The extended entry's second line, label, recording and year at 20, 54 and 75 in their full
  // widths, and its rule of "-".
  PrinterStream& ExtendedLine(const Disc& disc) {
    Tab(20).Text(Padded(disc.label, 30)).Tab(54).Text(Padded(disc.recording, 15));
    Tab(75).Text(Padded(disc.year, 4)).LineEnd();
    return Tab(8).Text(Repeat("-", 80)).LineEnd();
  }
  // The rule of "-" under an entry with its tracks.
  PrinterStream& EntryRule() { return Tab(8).Text(Repeat("-", 80)).LineEnd(); }
  // Track k, its number in two places with ". " and its title, at `column` (20 or 54).
  PrinterStream& Track(int column, int k, std::string_view title) {
    return Tab(column).Text(RightAligned(k, 2) + ". ").Text(title);
  }
  // The double rule under the tracks, and an empty line.
  PrinterStream& TrackBlockEnd() { return Tab(8).Text(Repeat("=", 80)).LineEnds(2); }

  const std::string& bytes() const { return bytes_; }
  int column() const { return column_; }

 private:
  std::string bytes_;
  int column_ = 0;
};

// The question "Seite Nr. n drucken?" for `page`, with a second line naming the next group
// ("Musikart <Rock>") when given, answered yes or no.
inline std::string AnswerPageQuestion(int page, bool yes, std::string_view nextGroup = "") {
  std::string text = "Seite Nr. " + NumberText(page) + " drucken?";
  if (!nextGroup.empty())
    text += "\r\n" + std::string(nextGroup) + "...";
  return "expect dialog \"JN\"\nexpect text 1001 " + Quote(text) + "\nclick " +
         (yes ? "1002" : "1003") + "\n";
}

// The notice at the end of a print job, confirmed.
inline const std::string kPrintFinished = ConfirmNotice("Druckvorgang beendet!");

// A stream as text a person can read in a test's message: UTF-8, the control bytes as \xNN.
inline std::string Readable(std::string_view cp437) {
  std::string text;
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    } else {
      text += Cp437ToUtf8(std::string_view(&c, 1));
    }
  }
  return text;
}

// Whole streams byte for byte. On a difference the message names the first line (from 1, each
// ended by its LF) that differs, and shows it from both streams.
inline ::testing::AssertionResult SameStream(std::string_view expected, std::string_view actual) {
  if (expected == actual)
    return ::testing::AssertionSuccess();
  std::size_t start = 0;
  int line = 1;
  for (std::size_t k = 0; k < expected.size() && k < actual.size() && expected[k] == actual[k];
       ++k) {
    if (expected[k] == '\n') {
      start = k + 1;
      ++line;
    }
  }
  auto lineAt = [start](std::string_view stream) {
    const std::size_t end = stream.find('\n', start);
    return Readable(stream.substr(start, end == std::string_view::npos ? end : end + 1 - start));
  };
  return ::testing::AssertionFailure()
         << "the streams differ in line " << line << " (" << expected.size() << " bytes expected, "
         << actual.size() << " printed)\n  expected: " << lineAt(expected)
         << "\n  printed:  " << lineAt(actual);
}

// A stream that shows today's date: the one `expected` builds for the date read before the run
// or for the date read after it (a run across midnight).
inline ::testing::AssertionResult SameStreamOnEitherDate(
    const std::function<std::string(const std::string& date)>& expected,
    const std::string& dateBefore, const std::string& dateAfter, std::string_view actual) {
  const ::testing::AssertionResult before = SameStream(expected(dateBefore), actual);
  if (before || dateAfter == dateBefore)
    return before;
  return SameStream(expected(dateAfter), actual);
}

}  // namespace rf::acceptance
