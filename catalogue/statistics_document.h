// The statistics as a document for people: each table drawn as a horizontal bar chart in SVG
// beside the table of its numbers, with German numbers, ready to print on A4. The same markup
// is the statistics tab of the web display and the statistics part of the catalogue file.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/statistics.h"

namespace rf::catalogue {

// German numbers: 32767 -> "32.767"; hundredths 123456 -> "1.234,56", -350 -> "-3,50".
std::string AnzahlText(std::int64_t n);
std::string BetragText(std::int64_t hundredths);
// A sum beyond 64 bits is written in full behind "%", as the search writes its total.
std::string BetragText(const search::TotalValue& hundredths);

// "30. Dezember 2026, 14:05 Uhr" in local time.
std::string DatumText(std::chrono::system_clock::time_point t);

// One chart (UTF-8 SVG, an element of its own, hidden from screen readers since the table beside
// it holds the same numbers): a bar per row, its length in proportion to the row's count, the
// longest as wide as kBarWidth; the name before it and the count after it.
std::string BalkenDiagramm(const std::vector<Posten>& rows);
inline constexpr int kBarWidth = 340;

// The whole statistics as an HTML fragment (UTF-8): a heading with the database and the time it
// was made, the totals and a chart with its table for each of media, genres, decades, artists and
// labels. Its classes are styled by statistik.css.
std::string StatistikHtml(const Statistik& s);

}  // namespace rf::catalogue
