// The statistics in one pass: each record adds its value to the rows it belongs to. Groups are
// found by the upper-cased field, so "Beatles" and "BEATLES" count as one artist, and a group is
// named as its first carrier spells it.
#include "catalogue/statistics.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "common/cp437.h"
#include "common/media.h"
#include "common/text.h"

namespace rf::catalogue {
namespace {

// Together with std::equal_to<> this lets the index be searched by a string_view, so looking up a
// key that is already known builds no std::string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Rows found by a folded key; a new key is stored only when a record first brings it.
class Tally {
 public:
  // The index holds positions in rows_, not pointers, so they stay right when the vector grows.
  // The field is folded into a buffer on the stack and may have at most kLongestField bytes.
  void Add(std::string_view field, std::int64_t value) {
    char folded[kLongestField];
    UpperCaseInto(field, folded);
    const std::string_view key(folded, field.size());
    auto found = index_.find(key);
    if (found == index_.end()) {
      found = index_.emplace(std::string(key), rows_.size()).first;
      rows_.push_back({std::string(field), 0, {}, 0});
    }
    Posten& row = rows_[found->second];
    ++row.count;
    row.value.Add(value);
  }
  // Handed out for changing: once the caller sorts, erases or moves the rows, the index no longer
  // matches them, so no Add may follow.
  std::vector<Posten>& rows() { return rows_; }

  // The widest field tallied here: artist and label have 30 bytes, genre 15 and medium 10. A wider
  // field needs a larger value.
  static constexpr std::size_t kLongestField = 30;

 private:
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> index_;
  std::vector<Posten> rows_;
};

void Count(Posten& row, std::int64_t value) {
  ++row.count;
  row.value.Add(value);
}

bool MoreCarriersFirst(const Posten& a, const Posten& b) {
  if (a.count != b.count)
    return a.count > b.count;
  return FoldedCompare(a.name, b.name) < 0;
}

// Sorts only as far as the rows that are kept. When groups tie at the cut, the name decides which
// of them stay.
std::vector<Posten> Ranking(std::vector<Posten> rows) {
  const std::size_t length = std::min(rows.size(), kRankingLength);
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(length), rows.end(),
                    MoreCarriersFirst);
  rows.resize(length);
  // A row with the count of the row before it takes over that rank, otherwise its position plus
  // one: the counts 9, 7, 7, 4 are ranked 1, 2, 2, 4.
  for (std::size_t k = 0; k < rows.size(); ++k)
    rows[k].rank =
        k > 0 && rows[k].count == rows[k - 1].count ? rows[k - 1].rank : static_cast<int>(k) + 1;
  return rows;
}

// Compares characters directly, so it depends on no locale and takes CP437 bytes above 127, which
// may be negative as char.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Statistik StatistikErmitteln(const Database& db, const std::string& name,
                             std::chrono::system_clock::time_point made) {
  Statistik s;
  s.databaseName = name;
  s.made = made;
  s.all.name = "Alle Tonträger"_cp;
  s.withTracks.name = "mit Einzeltiteln";
  s.withoutTracks.name = "ohne Einzeltitel";

  Tally media, genres, artists, labels;
  Posten noMedium{"ohne Tonträgerart"_cp}, noGenre{"ohne Musikart"}, noYear{"ohne Jahr"};
  std::array<Posten, 1000> decades{};  // by the year's first three digits
  const int count = SatzAnzahl(db);
  // An empty database skips the pass: the three totals stay at 0 and the tables come out empty.
  if (count > 0) {
    RecordReader reader(db, 1, count);
    while (const auto record = reader.Next()) {
      const std::int64_t value = record->Wert();
      Count(s.all, value);
      bool tracks = false;
      for (int k = 1; k <= kTrackCount && !tracks; ++k)
        tracks = !TrimTrailingBlanks(record->Raw(Einzeltitel(k))).empty();
      Count(tracks ? s.withTracks : s.withoutTracks, value);

      // These views point into the record's bytes; Tally copies the text it keeps, so none of them
      // is needed after the next call of Next().
      const std::string_view medium = TrimTrailingBlanks(record->Raw(kTontraeger));
      if (medium.empty())
        Count(noMedium, value);
      else
        media.Add(medium, value);
      const std::string_view genre = TrimTrailingBlanks(record->Raw(kMusikart));
      if (genre.empty())
        Count(noGenre, value);
      else
        genres.Add(genre, value);
      // Taken at its full width without trimming, so a year with a blank in it, such as "197 ",
      // counts as "ohne Jahr". "1967" goes to index 1 * 100 + 9 * 10 + 6 = 196.
      const std::string_view year = record->Raw(kJahr);
      if (std::all_of(year.begin(), year.end(), IsDigit))
        Count(decades[static_cast<std::size_t>((year[0] - '0') * 100 + (year[1] - '0') * 10 +
                                               (year[2] - '0'))],
              value);
      else
        Count(noYear, value);
      if (const std::string_view artist = TrimTrailingBlanks(record->Raw(kInterpret));
          !artist.empty())
        artists.Add(artist, value);
      if (const std::string_view label = TrimTrailingBlanks(record->Raw(kLabel)); !label.empty())
        labels.Add(label, value);
    }
  }

  // The media of the buttons in their order, named as the buttons name them.
  std::vector<Posten>& other = media.rows();
  // A medium that has a button is erased from the tally once it is placed, so what remains in
  // `other` is exactly the texts without a button, and no group is listed twice.
  for (const char* known : kMediumNames) {
    const auto it = std::find_if(other.begin(), other.end(), [&](const Posten& row) {
      return FoldedCompare(row.name, known) == 0;
    });
    if (it != other.end()) {
      s.byMedium.push_back({known, it->count, it->value, 0});
      other.erase(it);
    }
  }
  std::sort(other.begin(), other.end(), MoreCarriersFirst);
  s.byMedium.insert(s.byMedium.end(), other.begin(), other.end());
  if (noMedium.count > 0)
    s.byMedium.push_back(noMedium);

  s.byGenre = std::move(genres.rows());
  std::sort(s.byGenre.begin(), s.byGenre.end(), MoreCarriersFirst);
  // Added after the sort, so that it stays last however many carriers it counts.
  if (noGenre.count > 0)
    s.byGenre.push_back(noGenre);

  for (std::size_t d = 0; d < decades.size(); ++d) {
    if (decades[d].count == 0)
      continue;
    Posten row = decades[d];
    const std::string first = std::to_string(d * 10);  // "0" for the years 0000 to 0009
    // Padded to four digits: index 196 gives "1960er", index 5 gives "0050er" and index 0 gives
    // "0000er".
    row.name = std::string(4 - first.size(), '0') + first + "er";
    s.byDecade.push_back(row);
  }
  if (noYear.count > 0)
    s.byDecade.push_back(noYear);

  s.topArtists = Ranking(std::move(artists.rows()));
  s.topLabels = Ranking(std::move(labels.rows()));
  return s;
}

}  // namespace rf::catalogue
