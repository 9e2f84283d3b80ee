// The search engine's shared items: the criteria of the last search and the texts the search
// dialog shows again, and which records the last search or list sort chose, in the order they
// are to be shown or printed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/carrier.h"

namespace rf::search {

struct State {
  // The criteria of the last search, upper-cased.
  std::string mediumCriterion;  // "CD" ... "DAT", or "" when no medium was chosen
  std::string artistCriterion, titleCriterion, trackCriterion, labelCriterion;
  // The four texts as the last search read them, which the search dialog shows again.
  std::string artistText, titleText, trackText, labelText;
  std::string criteriaCode;  // the letters of the given criteria in the order A, I, T, E, L
  std::string searchMode;    // the criteria as typed, each followed by "-" but the label

  // recordIndex[1..hitCount] (or [1..record count] after a list sort) are record numbers. One
  // position for every record a file can hold, made once: a database grows while the program
  // runs, and a table sized for an earlier count would be written past its end.
  std::vector<std::int16_t> recordIndex = std::vector<std::int16_t>(kMaxRecords + 2, 0);
  int hitCount = 0;
  // Hundredths: the sum of Wert over the hits, or the nearest Wert to a sum beyond 64 bits,
  // which only totalValueText shows exactly.
  std::int64_t totalValue = 0;
  std::string totalValueText;  // "" or the total as the summary lines show it
};

}  // namespace rf::search
