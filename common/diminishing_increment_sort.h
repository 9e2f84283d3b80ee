// The catalogue's one sort, for the database, the lists and the genre list: a diminishing
// increment sort whose gaps halve from n / 2. Its order of equal elements is part of what the
// person sees (it is not stable), so every sort of the catalogue uses exactly this one.
#pragma once

namespace rf {

// Sorts positions 1..n ascending. `greater(i, k)` tells whether the element at position i is
// greater than the one at k; `swap(i, k)` exchanges the two positions, with whatever the caller
// keeps parallel to them. Elements that are equal are never swapped with each other directly.
template <typename Greater, typename Swap>
void DiminishingIncrementSort(int n, Greater&& greater, Swap&& swap) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int j = 1; j <= n - gap; ++j) {
      for (int i = j; i >= 1 && greater(i, i + gap); i -= gap)
        swap(i, i + gap);
    }
  }
}

}  // namespace rf
