// The record store's shared items and those of the record features: the open database, the two
// record buffers, the texts of the title and track masks, the genre chosen in a mask, and what
// the title entry remembers across its restarts and across command 21.
#pragma once

#include <array>
#include <string>

#include "common/carrier.h"
#include "store/record_store.h"

namespace rf::records {

// The title mask's texts: what MaskeInitialisieren shows and the track dialogs show on top.
struct MaskTexts {
  std::string artist, title, year, recording, label;
  std::string remarks;  // the three remark lines joined by CR LF
  std::string price;
};

struct State {
  Database database;  // file 1 while a database is current
  RecordBuffers buffers;

  MaskTexts mask;
  std::array<std::string, kTrackCount> tracks;  // the 18 track texts, track k at [k - 1]
  std::string chosenGenre;       // the genre list entry picked in the open mask; "" = none
  std::string rememberedArtist;  // the artist of the last mask read by the title entry (F5)
  bool maskFilled = false;       // the title entry shows the mask record, not defaults
};

}  // namespace rf::records
