// Keeping the hit list true to the file after a deletion.
#include "search/hit_list.h"

namespace rf::search {

void ForgetDeletedRecord(App& app, int deleted) {
  auto& index = app.search.recordIndex;
  auto& pointers = app.pointers;
  int position = pointers.hitPosition;
  int kept = 0;
  for (int k = 1; k <= app.search.hitCount; ++k) {
    const int n = index[static_cast<std::size_t>(k)];
    if (n == deleted) {
      // A hit before the shown one that goes moves the shown one up a place.
      if (k < pointers.hitPosition)
        --position;
      continue;
    }
    ++kept;
    index[static_cast<std::size_t>(kept)] = static_cast<std::int16_t>(n > deleted ? n - 1 : n);
  }
  app.search.hitCount = kept;
  if (kept == 0)
    return;
  if (position < 1 || position > kept)
    position = 1;
  pointers.hitPosition = static_cast<std::int16_t>(position);
  pointers.currentRecordNumber = index[static_cast<std::size_t>(position)];
}

}  // namespace rf::search
