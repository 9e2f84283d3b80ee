// The statistics' markup. Every name comes from the database and goes in through HtmlText; the
// numbers are formatted by the program's number pictures in German notation.
#include "catalogue/statistics_document.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "catalogue/html_text.h"
#include "common/amount.h"
#include "common/picture.h"
#include "common/text.h"

namespace rf::catalogue {
namespace {

constexpr int kNameWidth = 210;  // the names' column before the bars
constexpr int kRowHeight = 22;
constexpr int kBarHeight = 14;
// The 70 units to the right of the longest bar hold its count, which starts 6 units after the
// bar's end; the whole is 210 + 340 + 70 = 620 wide.
constexpr int kChartWidth = kNameWidth + kBarWidth + 70;

// For SVG attributes, which need a decimal point, so German notation must not be used here. "%.2f"
// writes the point as long as the C numeric locale has one.
std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

// `heading` goes in as markup, unescaped, so it must be a text of the program. `ranked` adds a
// cell to the head and to each row alike, which keeps the columns in line.
void Table(std::string& out, const std::vector<Posten>& rows, const char* heading, bool ranked) {
  out += "<table><thead><tr>";
  if (ranked)
    out += "<th scope=\"col\">Platz</th>";
  out += "<th scope=\"col\">";
  out += heading;
  out += "</th><th scope=\"col\">Anzahl</th><th scope=\"col\">Wert</th></tr></thead><tbody>";
  for (const Posten& row : rows) {
    out += "<tr>";
    if (ranked)
      out += "<td class=\"zahl\">" + AnzahlText(row.rank) + ".</td>";
    out += "<th scope=\"row\">" + HtmlText(row.name) + "</th><td class=\"zahl\">" +
           AnzahlText(row.count) + "</td><td class=\"zahl\">" + BetragText(row.value) +
           "</td></tr>";
  }
  out += "</tbody></table>";
}

// The id is completed to "statistik-" plus `id`, which must therefore be unique in the document.
// Like `title` and `heading` it is not escaped. Without rows a sentence stands in place of chart
// and table.
void Section(std::string& out, const char* id, const char* title, const char* heading,
             const std::vector<Posten>& rows, bool ranked = false) {
  out += "<section class=\"teil\" id=\"statistik-";
  out += id;
  out += "\"><h2>";
  out += title;
  out += "</h2>";
  if (rows.empty()) {
    out += "<p>Keine Angaben.</p></section>";
    return;
  }
  out += "<div class=\"diagramm\">" + BalkenDiagramm(rows);
  Table(out, rows, heading, ranked);
  out += "</div></section>";
}

}  // namespace

// The picture writes English notation padded with blanks: 32767 becomes "32,767", then "32.767"
// after the exchange, and the trim removes the padding.
std::string AnzahlText(std::int64_t n) {
  return std::string(TrimBlanks(GermanNotation(FormatPicture("###,###,###,###,###,###", n))));
}

// Goes through a TotalValue so that single amounts and sums are written by the same picture.
std::string BetragText(std::int64_t hundredths) {
  search::TotalValue value;
  value.Add(hundredths);
  return BetragText(value);
}

std::string BetragText(const search::TotalValue& hundredths) {
  return std::string(TrimBlanks(hundredths.Text("###,###,###,###,###,###.##")));
}

std::string DatumText(std::chrono::system_clock::time_point t) {
  static const char* const kMonths[] = {"Januar",    "Februar", "März",     "April",
                                        "Mai",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "Dezember"};
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  // tm_mon runs from 0 and so indexes kMonths directly; tm_year counts from 1900.
  std::snprintf(text, sizeof text, "%d. %s %d, %02d:%02d Uhr", local.tm_mday, kMonths[local.tm_mon],
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string BalkenDiagramm(const std::vector<Posten>& rows) {
  // Starts at 1, not 0, so the division below holds even if each row counts 0.
  int most = 1;
  for (const Posten& row : rows)
    most = std::max(most, row.count);
  // Two units stay free above the first row, where y starts, and two below the last: three rows
  // make 22 * 3 + 4 = 70.
  const int height = kRowHeight * static_cast<int>(rows.size()) + 4;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"balken\" aria-hidden=\"true\" "
      "viewBox=\"0 0 " +
      std::to_string(kChartWidth) + " " + std::to_string(height) + "\" width=\"" +
      std::to_string(kChartWidth) + "\" height=\"" + std::to_string(height) + "\">";
  // The names stand in a viewport of their own, which cuts a long one at the chart's edge
  // instead of letting it run off; the table beside the chart has it whole.
  std::string names = "<svg class=\"namen\" width=\"" + std::to_string(kNameWidth - 4) +
                      "\" height=\"" + std::to_string(height) + "\">";
  // Collected apart from the names, because one loop builds both but the bars must follow the end
  // of the names' inner viewport.
  std::string bars;
  int y = 2;
  for (const Posten& row : rows) {
    // In double, so short bars keep their fractions: with 8 as the largest count, a count of 2
    // gives 340 * 2 / 8 = 85.
    const double length = static_cast<double>(kBarWidth) * row.count / most;
    // For the first row y is 2 and the middle 13: the bar reaches from 6 to 20, and the texts'
    // baseline at 17 sets them about level with it.
    const int middle = y + kRowHeight / 2;
    // Anchored at its end, a long name grows to the left and loses its beginning at the viewport's
    // edge.
    names += "<text class=\"name\" x=\"" + std::to_string(kNameWidth - 8) + "\" y=\"" +
             std::to_string(middle + 4) + "\" text-anchor=\"end\">" + HtmlText(row.name) +
             "</text>";
    bars += "<rect class=\"balken\" x=\"" + std::to_string(kNameWidth) + "\" y=\"" +
            std::to_string(middle - kBarHeight / 2) + "\" width=\"" + Number(length) +
            "\" height=\"" + std::to_string(kBarHeight) +
            "\" fill=\"#3b6ea5\"/><text class=\"zahl\" x=\"" + Number(kNameWidth + length + 6) +
            "\" y=\"" + std::to_string(middle + 4) + "\">" + AnzahlText(row.count) + "</text>";
    y += kRowHeight;
  }
  out += names + "</svg>" + bars;
  out += "</svg>";
  return out;
}

std::string StatistikHtml(const Statistik& s) {
  // The name is CP437 and needs converting as well as escaping; the date is UTF-8 already, and
  // converting it would garble "März".
  std::string out =
      "<article class=\"statistik\"><header><h1>Statistik: " + HtmlText(s.databaseName) +
      "</h1><p class=\"stand\">Stand: " + EscapeMarkup(DatumText(s.made)) + "</p></header>";
  out += "<section class=\"teil\" id=\"statistik-summen\"><h2>Bestand</h2>";
  // The first row is the sum of the other two, since each record is counted in s.all and in one of
  // them.
  Table(out, {s.all, s.withTracks, s.withoutTracks}, "Tonträger", false);
  out += "</section>";
  Section(out, "tontraeger", "Nach Tonträgerart", "Tonträgerart", s.byMedium);
  Section(out, "musikart", "Nach Musikart", "Musikart", s.byGenre);
  Section(out, "jahrzehnt", "Nach Jahrzehnt", "Jahrzehnt", s.byDecade);
  // Only the two rankings ask for the column of places; in the other lists rank is 0.
  Section(out, "interpreten", "Die Interpreten mit den meisten Tonträgern", "Interpret",
          s.topArtists, true);
  Section(out, "labels", "Die Labels mit den meisten Tonträgern", "Label", s.topLabels, true);
  out += "</article>";
  return out;
}

}  // namespace rf::catalogue
