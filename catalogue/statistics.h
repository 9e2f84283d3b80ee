// The collection in numbers: counts and values by medium, genre and decade, and the artists and
// labels with the most carriers, from one pass over the database. The statistics document, the
// catalogue file and rfkatalog all show these numbers.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "search/total_value.h"
#include "store/record_store.h"

namespace rf::catalogue {

// One row of a table: a name (CP437, as the first carrier of the group spells it, or the text of
// the group such as "ohne Jahr"), how many carriers and their value in hundredths, exact even
// where it is beyond what a Wert holds.
struct Posten {
  std::string name;
  int count = 0;
  search::TotalValue value{};
  int rank = 0;  // in a ranking: shared by equal counts (1, 2, 2, 4); 0 elsewhere
  friend bool operator==(const Posten&, const Posten&) = default;
};

struct Statistik {
  std::string databaseName;  // CP437, as the title bar shows it
  std::chrono::system_clock::time_point made;
  Posten all;            // every carrier
  Posten withTracks;     // carriers with at least one track title
  Posten withoutTracks;  // the others
  // The media in the order of the medium buttons, then any other text of the field; the blank
  // field last as "ohne Tonträgerart". Media are told apart without regard to case, as the search
  // compares them.
  std::vector<Posten> byMedium;
  // Most carriers first, equal counts by name; the blank field last as "ohne Musikart".
  std::vector<Posten> byGenre;
  // "1960er" ... in order, for a "Jahr" of four digits; the rest last as "ohne Jahr".
  std::vector<Posten> byDecade;
  // The kRankingLength artists and labels with the most carriers (blank ones left out), equal
  // counts by name; names that differ only in case are one.
  std::vector<Posten> topArtists;
  std::vector<Posten> topLabels;
};

inline constexpr std::size_t kRankingLength = 20;

// The statistics of every record of `db`, named `name`, made at `made`. Requires an open
// database; throws platform::Failure as the record reader does.
Statistik StatistikErmitteln(const Database& db, const std::string& name,
                             std::chrono::system_clock::time_point made);

}  // namespace rf::catalogue
