// The generated collection of the benchmarks over a full database: 32,767 carriers with ASCII
// texts, made the same in every run.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "common/carrier.h"

namespace rf::bench {

// A collection of carriers with every field the search looks at filled: media in both cases,
// artists, titles and labels of one to four words, and eight to eighteen track titles; a rare
// track title makes the track search read all eighteen titles of nearly every carrier.
inline std::vector<Carrier> GeneratedCollection() {
  static const char* const kMedia[] = {"CD", "CD", "CD", "LP",     "LP",      "MC",
                                       "cd", "lp", "",   "Single", "MAXI-CD", "DAT"};
  static const char* const kWords[] = {
      "Blue",   "Night",  "Sun",    "Star",  "Rain",    "Time",  "Love",    "Street",
      "Dreams", "Over",   "Rock",   "Blues", "Jazz",    "Songs", "Wind",    "Fire",
      "Water",  "Heaven", "Earth",  "Moon",  "Heart",   "Soul",  "Dance",   "King",
      "City",   "Land",   "River",  "Sea",   "Hills",   "Woods", "Dawn",    "Evening",
      "old",    "new",    "pretty", "wild",  "still",   "far",   "gold",    "dark",
      "Band",   "Trio",   "Four",   "Choir", "Sisters", "Sons",  "Friends", "Kids"};
  static const char* const kLabels[] = {"Tonwerk",        "Blue Note Records", "Rillenpress",
                                        "Morning Sounds", "Vinyl Works",       "Eastside"};
  std::mt19937 random(32767);
  auto pick = [&random](const auto& list) { return std::string(list[random() % std::size(list)]); };
  auto words = [&](int most) {
    std::string text = pick(kWords);
    for (int k = static_cast<int>(random() % static_cast<unsigned>(most)); k > 0; --k)
      text += " " + pick(kWords);
    return text;
  };
  std::vector<Carrier> records(kMaxRecords);
  for (int n = 0; n < kMaxRecords; ++n) {
    Carrier& record = records[static_cast<std::size_t>(n)];
    record.SetText(kTontraeger, pick(kMedia));
    record.SetText(kInterpret, words(3));
    record.SetText(kTitel, words(4));
    record.SetText(kLabel, pick(kLabels));
    record.SetWert(n % 5000);
    const int tracks = 8 + static_cast<int>(random() % 11);
    for (int k = 1; k <= tracks; ++k)
      record.SetText(Einzeltitel(k), words(4));
    if (n % 997 == 0)
      record.SetText(Einzeltitel(tracks), "Yesterday (Live)");
  }
  return records;
}

}  // namespace rf::bench
