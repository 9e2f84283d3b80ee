// The controls of the record mask, which the entry, change and output dialogs share. The
// output dialog gives DAT and the price other identifiers, so every mask operation takes the
// identifiers of the dialog it serves.
#pragma once

#include <array>

#include "common/media.h"

namespace rf::records {

struct MaskIds {
  int recordNumber = 100;
  std::array<int, kMediumNames.size()> media;  // in the order of kMediumNames
  int genreList = 107;
  int artist = 111;
  int title = 112;
  int year = 123;
  int recording = 125;
  int label = 127;
  int remarks = 114;
  int price;
};

// Text rooms the mask's controls are read with.
inline constexpr int kGenreRoom = 15;
inline constexpr int kArtistRoom = 30;
inline constexpr int kTitleRoom = 30;
inline constexpr int kYearRoom = 4;
inline constexpr int kRecordingRoom = 15;
inline constexpr int kLabelRoom = 30;
inline constexpr int kRemarksRoom = 256;
// Wide enough for every amount the mask can show, "%-92233720368547758,08" included: a price
// cut on reading would be read back as another amount.
inline constexpr int kPriceRoom = 24;
// What the price edit must show in full: every amount below 100.000,00.
inline constexpr int kPriceShown = 10;

}  // namespace rf::records
