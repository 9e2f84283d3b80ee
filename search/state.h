// The search's items: the criteria of the last search and the texts the search dialog shows
// again, its hits and their value, and which hit the browse shows.
#pragma once

#include <cstdint>
#include <string>

namespace rf::search {

struct State {
  // The criteria of the last search, upper-cased.
  std::string mediumCriterion;  // "CD" ... "DAT", or "" when no medium was chosen
  std::string artistCriterion, titleCriterion, trackCriterion, labelCriterion;
  // The four texts as the last search read them, which the search dialog shows again.
  std::string artistText, titleText, trackText, labelText;
  std::string criteriaCode;  // the letters of the given criteria in the order A, I, T, E, L
  std::string searchMode;    // the criteria as typed, each followed by "-" but the label

  int hitCount = 0;  // the hits are recordIndex[1..hitCount] (records/state.h)
  // Hundredths: the sum of Wert over the hits, or the nearest Wert to a sum beyond 64 bits,
  // which only totalValueText shows exactly.
  std::int64_t totalValue = 0;
  std::string totalValueText;  // "" or the total as the summary lines show it

  std::int16_t hitPosition = 0;  // position of the shown hit in recordIndex
  std::string filterMode;        // "FILTER" while a search result is browsed
};

}  // namespace rf::search
