// The hit list after the change dialog deleted a record from the file.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "search/app.h"
#include "search/hit_list.h"

namespace rf::search {
namespace {

// A deletion shifts the numbers of all records behind it, so the list must drop the deleted one
// and lower the higher ones: {2, 5, 9} without record 5 is {2, 8}. The shown hit follows its
// record: at position 3 it moves to 2 and still shows the former record 9, now 8. If the shown hit
// itself goes, the next one takes its place, or the first after the last.
TEST(ForgetDeletedRecord, TheHitLeavesAndTheRecordsBehindItMoveDown) {
  const struct {
    const char* what;
    std::vector<int> hits;
    int position;  // of the shown hit
    int deleted;
    std::vector<int> left;
    int newPosition;  // 0: no hit left, the pointers as they were
    int shown;
  } cases[] = {
      {"the shown hit in the middle", {2, 5, 9}, 2, 5, {2, 8}, 2, 8},
      {"the first hit", {2, 5, 9}, 1, 2, {4, 8}, 1, 4},
      {"the last hit goes round to the first", {2, 5, 9}, 3, 9, {2, 5}, 1, 2},
      {"the only hit", {7}, 1, 7, {}, 0, 7},
      {"a hit before the shown one", {2, 5, 9}, 3, 5, {2, 8}, 2, 8},
      {"a hit behind the shown one", {2, 5, 9}, 1, 9, {2, 5}, 1, 2},
      {"a record that was no hit", {2, 5, 9}, 2, 3, {2, 4, 8}, 2, 4},
      {"the file's last possible record", {1, 32767}, 2, 32767, {1}, 1, 1},
  };
  for (const auto& c : cases) {
    std::ostringstream trace;
    platform::Console console(trace, false);
    App app(console);
    // The hits start at slot 1, as the search leaves them.
    for (std::size_t k = 0; k < c.hits.size(); ++k)
      app.records.recordIndex[k + 1] = static_cast<std::int16_t>(c.hits[k]);
    app.search.hitCount = static_cast<int>(c.hits.size());
    app.search.hitPosition = static_cast<std::int16_t>(c.position);
    // The position and the current record must name the same hit before the call, as they do while
    // a hit is shown.
    app.currentRecordNumber = static_cast<std::int16_t>(c.hits[c.position - 1]);

    ForgetDeletedRecord(app, c.deleted);

    std::vector<int> left;
    for (int k = 1; k <= app.search.hitCount; ++k)
      left.push_back(app.records.recordIndex[static_cast<std::size_t>(k)]);
    EXPECT_EQ(left, c.left) << c.what;
    // With no hit left the position is expected unchanged, so hitCount alone tells that the list
    // is empty.
    EXPECT_EQ(app.search.hitPosition, c.newPosition == 0 ? c.position : c.newPosition) << c.what;
    EXPECT_EQ(app.currentRecordNumber, c.shown) << c.what;
  }
}

}  // namespace
}  // namespace rf::search
