// Writes the demo collection: 300 made-up carriers with their tracks, the same bytes on every
// run, so that a newcomer has a catalogue to browse, search, sort and print at once.
#include <cstdint>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/carrier.h"
#include "common/cp437.h"
#include "common/text.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/system_path.h"

namespace {

using rf::operator""_cp;
using Texts = std::vector<std::string>;

// Builds the carrier records in memory and writes them to the file named on the command line in
// one go. A single Choice goes by reference through the functions that make artists, titles,
// prices and carriers, so each draw depends on how many came before it, and adding or moving one
// changes the records that follow. The artist pool comes first; then each round picks medium,
// artist and title, drops a combination it has already had, and only then draws the other fields.
// The word lists and the media table are the material for these picks.
constexpr int kCarriers = 300;

// std::mt19937 is fixed by the standard, unlike the distributions, so choices are made from
// its raw output: the file is the same on every platform.
class Choice {
 public:
  // The remainder is 0 to n - 1, so n must be above zero. Each call uses up one engine value, even
  // Below(1).
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  // Both ends belong to the range: Between(1, 12) is 1 + Below(12), thus 1 to 12. Equal ends, such
  // as the 2 and 2 tracks of a Single, still cost a draw.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int p) { return Below(100) < p; }
  // The list must not be empty, because its size becomes the divisor in Below. The result refers
  // into the list and is valid only as long as the list is.
  const std::string& Of(const Texts& texts) {
    return texts[static_cast<std::size_t>(Below(static_cast<int>(texts.size())))];
  }

 private:
  // A copied Choice would repeat the draws of its source, so pass it by reference. A different
  // seed gives a different collection.
  std::mt19937 engine_{19870815};
};

const Texts kGenres = {"Klassik",      "Pop",     "Jazz",      "Rock",
                       "Deutsch-Rock", "Punk",    "Metal",     "Independent",
                       "Techno",       "Country", "Folk",      "Rythm & Blues",
                       "Soul",         "Reggae",  "Tanzmusik", "Volksmusik"};

const Texts kBands = {
    "Die Grauen Zellen"_cp, "Nachtfalter"_cp,    "Kohlenpott Kapelle"_cp, "Blechschaden"_cp,
    "Die Ölsardinen"_cp,    "Funkstille"_cp,     "Elbsandstein"_cp,       "Zartbitter"_cp,
    "Mondscheinbande"_cp,   "Die Heizdecken"_cp, "Kraut & Rüben"_cp,      "Schwarzwald-Trio"_cp,
    "Fernweh"_cp,           "Regenrinne"_cp,     "Die Überholten"_cp,     "Sturmflut"_cp,
    "Hafenkneipe"_cp,       "Gänseblümchen"_cp,  "Spätlese"_cp,           "Rostlaube"_cp};
// 20 first names and 16 surnames give 320 full names. MakeArtists needs 40 different ones and
// would loop for ever if the two lists offered fewer.
const Texts kFirstNames = {"Hannelore"_cp, "Jürgen"_cp,   "Ute"_cp,     "Klaus"_cp,   "Gisela"_cp,
                           "Björn"_cp,     "Renate"_cp,   "Dieter"_cp,  "Sabine"_cp,  "Horst"_cp,
                           "Petra"_cp,     "Wolfgang"_cp, "Anke"_cp,    "Günter"_cp,  "Heike"_cp,
                           "Manfred"_cp,   "Elke"_cp,     "Rüdiger"_cp, "Marlene"_cp, "Uwe"_cp};
const Texts kSurnames = {"Kühn"_cp,   "Brandt"_cp,   "Schröder"_cp, "Wendler"_cp,
                         "Haas"_cp,   "Pfeiffer"_cp, "Jäger"_cp,    "Lorenz"_cp,
                         "Bäumer"_cp, "Vogel"_cp,    "Krüger"_cp,   "Sommer"_cp,
                         "Falk"_cp,   "Möller"_cp,   "Winter"_cp,   "Hoffmann"_cp};
const std::string kVarious = "Verschiedene Interpreten";

// Plural forms, to agree with the adjectives in -e: "Blaue Wellen".
const Texts kNouns = {"Nächte"_cp, "Lieder"_cp,  "Grüße"_cp,    "Träume"_cp,
                      "Wege"_cp,   "Stimmen"_cp, "Farben"_cp,   "Spuren"_cp,
                      "Wellen"_cp, "Funken"_cp,  "Schatten"_cp, "Wolken"_cp};
// A place that needs an article brings it along in the dative, so that "Lieder von der Elbe" reads
// correctly.
const Texts kPlaces = {"Görlitz"_cp,   "Bremen"_cp,     "Kiel"_cp,     "der Elbe"_cp,
                       "dem Rhein"_cp, "Oberbayern"_cp, "Hamburg"_cp,  "Köln"_cp,
                       "Leipzig"_cp,   "Rügen"_cp,      "dem Harz"_cp, "Münster"_cp};
const Texts kPrepositions = {"aus", "von", "über"_cp};
const Texts kAdjectives = {"Große"_cp,  "Kleine"_cp,  "Späte"_cp,  "Blaue"_cp, "Wilde"_cp,
                           "Stille"_cp, "Goldene"_cp, "Letzte"_cp, "Müde"_cp,  "Helle"_cp};
const Texts kCities = {"Hamburg"_cp, "Berlin"_cp, "München"_cp, "Dresden"_cp,
                       "Wien"_cp,    "Zürich"_cp, "Bochum"_cp,  "Rostock"_cp};
const Texts kTrackWords = {"Regen"_cp,        "Morgen"_cp,     "Abschied"_cp,    "Heimweh"_cp,
                           "Sonnenschein"_cp, "Fernweh"_cp,    "Wiegenlied"_cp,  "Kirmes"_cp,
                           "Tanz"_cp,         "Walzer"_cp,     "Polka"_cp,       "Blues"_cp,
                           "Ballade"_cp,      "Sehnsucht"_cp,  "Zugvögel"_cp,    "Mitternacht"_cp,
                           "Jahrmarkt"_cp,    "Leuchtturm"_cp, "Straßenbahn"_cp, "Küstenwind"_cp};
const Texts kMonths = {"Januar"_cp, "März"_cp, "Mai"_cp, "Juli"_cp, "September"_cp, "November"_cp};
const Texts kLabels = {"Rillenwerk"_cp,      "Schallhaus Köln"_cp, "Tonkunst Records"_cp,
                       "Elbklang"_cp,        "Polyfon"_cp,         "Nordlicht Musik"_cp,
                       "Blauer Vogel"_cp,    "Kellerstudio"_cp,    "Sonnendeck Records"_cp,
                       "Harmonie-Verlag"_cp, "Isar-Ton"_cp,        "Alster Records"_cp};
const Texts kFirstRemarks = {"Erstpressung"_cp,
                             "Geschenk von Tante Erna"_cp,
                             "Flohmarkt Leipzig, sehr gut erhalten"_cp,
                             "Mit Textheft"_cp,
                             "Signiert"_cp,
                             "Hülle leicht beschädigt"_cp,
                             "Doppelalbum"_cp,
                             "Limitierte Auflage"_cp,
                             "Aus der Sammlung von Onkel Heinz"_cp,
                             "Klappcover"_cp};
const Texts kFurtherRemarks = {"Seite B knistert etwas"_cp, "Verliehen an Jürgen (1994)"_cp,
                               "Lieblingsstück: Titel 3"_cp, "Zweitexemplar im Keller"_cp,
                               "Bonustitel nur auf dieser Ausgabe"_cp};

struct Medium {
  std::string name;
  // The shares add up to 100, which ChooseMedium relies on; raise one and another must go down.
  int percent;  // share of the collection
  int firstYear, lastYear;
  // A carrier repeats no track title, so the upper bound must stay within the number of different
  // titles TrackTitle can make.
  int fewestTracks, mostTracks;
  int lowestPrice, highestPrice;  // whole DM
  Texts recordings;
};

const std::vector<Medium> kMedia = {
    {"CD", 45, 1983, 1996, 10, 18, 10, 35, {"DDD", "ADD", "AAD", "Live", "Remastered"}},
    {"LP", 25, 1960, 1989, 8, 12, 5, 60, {"Studio", "Live", "Studio Berlin", "Analog"}},
    {"MC", 12, 1970, 1995, 10, 14, 3, 18, {"Studio", "Live", "Chromdioxid"}},
    {"Single", 8, 1958, 1992, 2, 2, 2, 15, {"Studio", "Live"}},
    {"MAXI", 4, 1980, 1992, 3, 4, 4, 15, {"Studio", "Remix"}},
    {"MAXI-CD", 4, 1988, 1996, 3, 5, 5, 12, {"DDD", "Remix"}},
    {"DAT", 2, 1988, 1995, 10, 16, 20, 45, {"DDD", "Live-Mitschnitt"}},
};

struct Artist {
  std::string name;
  std::string genre;
};

// The 20 bands come first, one artist each, then 40 solo names, which makes 60. Each gets a genre
// here that most of its carriers will share.
std::vector<Artist> MakeArtists(Choice& choose) {
  std::vector<Artist> artists;
  for (const auto& band : kBands)
    artists.push_back({band, choose.Of(kGenres)});
  std::set<std::string> taken;
  while (artists.size() < kBands.size() + 40) {
    std::string name = choose.Of(kFirstNames) + " " + choose.Of(kSurnames);
    // A name drawn twice is skipped and the loop draws again, so the pool reaches its full size
    // without duplicates.
    if (taken.insert(name).second)
      artists.push_back({name, choose.Of(kGenres)});
  }
  return artists;
}

// Walks the table and takes each share off the roll until the rest falls within one. A roll of 72
// leaves 27 after CD (45) and 2 after LP (25), which is below 12, so it gives MC.
const Medium& ChooseMedium(Choice& choose) {
  int roll = choose.Below(100);
  for (const auto& medium : kMedia) {
    if (roll < medium.percent)
      return medium;
    roll -= medium.percent;
  }
  // Reached only if the shares add up to less than 100.
  return kMedia.front();
}

// Samplers have 24 possible titles, two words with the numbers 1 to 12. Other titles take one of
// six equally likely cases, so the doubled cases come up twice as often as the single ones.
std::string CarrierTitle(Choice& choose, const Medium& medium, bool various) {
  if (various)
    return (choose.Percent(50) ? "Tanzparty " : "Hitparade ") +
           std::to_string(choose.Between(1, 12));
  switch (choose.Below(6)) {
    case 0:
    case 1:
      return choose.Of(kNouns) + " " + choose.Of(kPrepositions) + " " + choose.Of(kPlaces);
    case 2:
    case 3:
      return choose.Of(kAdjectives) + " " + choose.Of(kNouns);
    case 4:
      // The prefix test covers both MAXI and MAXI-CD. These short media are named after a track
      // instead of a concert.
      return medium.name == "Single" || medium.name.starts_with("MAXI")
                 ? choose.Of(kTrackWords)
                 : "Live in " + choose.Of(kCities);
    default:
      return choose.Of(kTrackWords) + " Vol. " + std::to_string(choose.Between(1, 4));
  }
}

// The default stands for two of the five rolls, so a bare word comes up twice as often as each
// longer form. The lists allow 420 different titles.
std::string TrackTitle(Choice& choose) {
  switch (choose.Below(5)) {
    case 0:
      return choose.Of(kTrackWords) + " im " + choose.Of(kMonths);
    case 1:
      return choose.Of(kTrackWords) + " in " + choose.Of(kCities);
    case 2:
      return choose.Of(kAdjectives) + " " + choose.Of(kNouns);
    default:
      return choose.Of(kTrackWords);
  }
}

// Prices as shops wrote them: whole marks, or ending in ,50 ,95 or ,99.
std::int64_t Price(Choice& choose, const Medium& medium) {
  static const int kCents[] = {0, 50, 95, 99};
  // The amount is in hundredths of a mark: 20 marks with the ending 95 give 2095. The ending is
  // added on top, so a CD can cost up to 35.99, above its highestPrice of 35.
  return static_cast<std::int64_t>(choose.Between(medium.lowestPrice, medium.highestPrice)) * 100 +
         kCents[choose.Below(4)];
}

// Takes the title ready-made, because the caller has to check it for duplicates before the other
// fields are drawn.
rf::Carrier MakeCarrier(Choice& choose, const Medium& medium, const Artist& artist,
                        const std::string& title) {
  rf::Carrier carrier;
  carrier.SetText(rf::kTontraeger, medium.name);
  // About one carrier in seven gets a genre drawn afresh, which may happen to be the artist's own
  // again.
  carrier.SetText(rf::kMusikart, choose.Percent(85) ? artist.genre : choose.Of(kGenres));
  carrier.SetText(rf::kInterpret, artist.name);
  carrier.SetText(rf::kTitel, title);
  carrier.SetText(rf::kJahr, std::to_string(choose.Between(medium.firstYear, medium.lastYear)));
  carrier.SetText(rf::kAufnahme, choose.Of(medium.recordings));
  carrier.SetText(rf::kLabel, choose.Of(kLabels));
  if (choose.Percent(40))
    carrier.SetText(rf::kBemerkung1, choose.Of(kFirstRemarks));
  // The three remarks are drawn independently, so the second or third can be filled while the
  // first is not.
  if (choose.Percent(15))
    carrier.SetText(rf::kBemerkung2, choose.Of(kFurtherRemarks));
  if (choose.Percent(5))
    carrier.SetText(rf::kBemerkung3, "Preis geschätzt"_cp);
  carrier.SetWert(Price(choose, medium));
  const int tracks = choose.Between(medium.fewestTracks, medium.mostTracks);
  std::set<std::string> on_this_carrier;
  // k moves on only when a new title has been stored. A repeated title is drawn again for the same
  // k, which leaves no gap in the track numbers.
  for (int k = 1; k <= tracks;) {
    std::string track = TrackTitle(choose);
    if (on_this_carrier.insert(track).second)
      carrier.SetText(rf::Einzeltitel(k++), track);
  }
  return carrier;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_demo_collection FILE\n";
    return 2;
  }
  Choice choose;
  const std::vector<Artist> artists = MakeArtists(choose);
  // Kept out of the artist pool, so samplers come only from the 5 percent draw below.
  const Artist various{kVarious, "Pop"};

  // The entry dialog refuses a second carrier of the same medium, artist and title, so the
  // demo holds none either.
  std::set<std::string> seen;
  std::string bytes;
  int made = 0;
  while (made < kCarriers) {
    const Medium& medium = ChooseMedium(choose);
    const bool is_various = choose.Percent(5);
    // Both branches are const Artist objects that outlive the loop, so the reference binds to one
    // of them without a copy.
    const Artist& artist =
        is_various
            ? various
            : artists[static_cast<std::size_t>(choose.Below(static_cast<int>(artists.size())))];
    const std::string title = CarrierTitle(choose, medium, is_various);
    // Upper case makes titles that differ only in case count as equal. The line breaks keep the
    // three parts apart, so that different parts cannot run together into the same key.
    const std::string key = rf::UpperCase(medium.name + '\n' + artist.name + '\n' + title);
    // A duplicate does not count towards the 300. Its draws are spent all the same, and the next
    // round goes on from there.
    if (!seen.insert(key).second)
      continue;
    const rf::Carrier carrier = MakeCarrier(choose, medium, artist, title);
    // Records follow one another with no header or separator, so the file is 300 times the size of
    // one record.
    bytes.append(carrier.bytes.data(), carrier.bytes.size());
    ++made;
  }

  try {
    rf::platform::WriteFileAtomically(rf::platform::FromSystemPath(argv[1]), bytes);
  } catch (const rf::platform::Failure& failure) {
    // The message is held in code page 437 and is converted to UTF-8 for the error stream.
    std::cerr << "make_demo_collection: " << rf::Cp437ToUtf8(failure.what()) << '\n';
    return 1;
  }
  return 0;
}
