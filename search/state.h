// The search engine's shared items: which records the last search or list sort chose, in the
// order they are to be shown or printed.
#pragma once

#include <cstdint>
#include <vector>

#include "common/carrier.h"

namespace rf::search {

struct State {
  // recordIndex[1..hitCount] (or [1..record count] after a list sort) are record numbers. One
  // position for every record a file can hold, made once: a database grows while the program
  // runs, and a table sized for an earlier count would be written past its end.
  std::vector<std::int16_t> recordIndex = std::vector<std::int16_t>(kMaxRecords + 2, 0);
  int hitCount = 0;
};

}  // namespace rf::search
