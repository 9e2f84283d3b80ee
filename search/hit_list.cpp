// Keeping the hit list true to the file after a deletion.
#include "search/hit_list.h"

namespace rf::search {

void ForgetDeletedRecord(App& app, int deleted) {
  auto& index = app.records.recordIndex;
  int position = app.search.hitPosition;
  int kept = 0;
  for (int k = 1; k <= app.search.hitCount; ++k) {
    const int n = index[static_cast<std::size_t>(k)];
    if (n == deleted) {
      // A hit before the shown one that goes moves the shown one up a place.
      if (k < app.search.hitPosition)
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
  app.search.hitPosition = static_cast<std::int16_t>(position);
  app.currentRecordNumber = index[static_cast<std::size_t>(position)];
}

}  // namespace rf::search
