// The controls of the track mask, which the track entry and track change dialogs share.
#pragma once

namespace rf::records {

struct TrackIds {
  int recordNumber = 101;
  int artist = 103;
  int title = 105;
  int firstTrack = 130;  // track k has firstTrack + k - 1
  // The edit buttons; 0 for a dialog that has none.
  int takeOver = 150;
  int empty = 151;
  int cancel = 152;
};

inline constexpr int kTrackRoom = 30;

}  // namespace rf::records
