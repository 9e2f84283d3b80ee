// What the tests of deleting and sorting share: carriers made from the fields they care about,
// database files made from carriers, and an App of this process in a temporary directory with
// a database open, as the features find it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/carrier.h"
#include "platform/console.h"
#include "rfwin/app.h"
#include "store/record_store.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/support/temp_dir.h"

namespace rf::testing {

// A carrier with medium, artist and title (CP437); the value tells records with equal keys
// apart.
inline Carrier Disc(std::string_view medium, std::string_view artist, std::string_view title,
                    std::int64_t wert = 0) {
  Carrier record;
  record.SetText(kTontraeger, medium);
  record.SetText(kInterpret, artist);
  record.SetText(kTitel, title);
  record.SetWert(wert);
  return record;
}

inline Carrier With(Carrier record, Field field, std::string_view text) {
  record.SetText(field, text);
  return record;
}

inline std::string Image(const Carrier& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

inline std::string File(const std::vector<Carrier>& records) {
  std::string bytes;
  for (const Carrier& record : records)
    bytes += Image(record);
  return bytes;
}

// The records `numbers` (from 1) of `records`, in that order.
inline std::string FileOf(const std::vector<Carrier>& records, const std::vector<int>& numbers) {
  std::string bytes;
  for (int n : numbers)
    bytes += Image(records[static_cast<std::size_t>(n - 1)]);
  return bytes;
}

// `count` carriers with artists and titles in a scrambled order and some keys twice.
inline std::vector<Carrier> Scrambled(int count) {
  static const char* const kMedia[] = {"CD", "LP", "MC", "", "cd", "Single", "MAXI-CD"};
  std::vector<Carrier> records;
  for (int n = 1; n <= count; ++n) {
    const int k = (n * 7919) % 1009;
    records.push_back(Disc(kMedia[k % 7], "Interpret " + std::to_string(k % 97),
                           "Titel " + std::to_string(k % 13), n));
  }
  return records;
}

}  // namespace rf::testing
