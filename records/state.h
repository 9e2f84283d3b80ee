// The record features' items: the texts of the title and track masks, the genre chosen in a
// mask, what the title entry remembers across its restarts and across command 21; and what
// they share with the search and the printed lists: which records a search or a list sort
// chose in which order, the list sort mode, and whether the next display fills the genre list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/carrier.h"

namespace rf::records {

// The title mask's texts: what MaskeInitialisieren shows and the track dialogs show on top.
struct MaskTexts {
  std::string artist, title, year, recording, label;
  std::string remarks;  // the three remark lines joined by CR LF
  std::string price;
};

struct State {
  MaskTexts mask;
  std::array<std::string, kTrackCount> tracks;  // the 18 track texts, track k at [k - 1]
  std::string chosenGenre;       // the genre list entry picked in the open mask; "" = none
  std::string rememberedArtist;  // the artist of the last mask read by the title entry (F5)
  bool maskFilled = false;       // the title entry shows the mask record, not defaults
  bool fillGenreList = false;    // the next record display fills the genre list box

  // recordIndex[1..hit count] after a search, [1..record count] after a list sort, are record
  // numbers. One position for every record a file can hold, made once: a database grows while
  // the program runs, and a table sized for an earlier count would be written past its end.
  std::vector<std::int16_t> recordIndex = std::vector<std::int16_t>(kMaxRecords + 2, 0);
  // "NORMAL", "NORMAL1", "GRUPPE1", "GRUPPE2" or "GRUPPE3"; empty counts as "NORMAL".
  std::string sortMode;
};

}  // namespace rf::records
