// The genre list: loaded from "musikart.dat" or the built-in genres, written back after every
// change of the genre dialogs, and kept sorted.
#include "shell/genre_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace rf::shell {

namespace {

const char* const kBuiltInGenres[] = {"Klassik",      "Pop",     "Jazz",      "Rock",
                                      "Deutsch-Rock", "Punk",    "Metal",     "Independent",
                                      "Techno",       "Country", "Folk",      "Rythm & Blues",
                                      "Soul",         "Reggae",  "Tanzmusik", "Volksmusik"};

// Only a-z fold here, unlike the upper-casing rule of the search: umlauts keep their own code,
// so "österreichisch" stays behind every ASCII letter in both orders.
unsigned char GenreKey(char c, GenreOrder order) {
  const auto byte = static_cast<unsigned char>(c);
  if (order == GenreOrder::kFolded && byte >= 'a' && byte <= 'z')
    return static_cast<unsigned char>(byte - 'a' + 'A');
  return byte;
}

// A text that is the beginning of another sorts first.
bool Greater(const std::string& a, const std::string& b, GenreOrder order) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < common; ++k) {
    const unsigned char x = GenreKey(a[k], order), y = GenreKey(b[k], order);
    if (x != y)
      return x > y;
  }
  return a.size() > b.size();
}

}  // namespace

void MusikartenLaden(App& app) {
  const std::string& path = app.shell.musikartPath;
  platform::TouchFile(path);
  auto& list = app.genres.Musikartliste;
  if (platform::FileLength(path).value_or(0) == 0) {
    list.assign(std::begin(kBuiltInGenres), std::end(kBuiltInGenres));
  } else {
    list = platform::ReadLines(path);
    // The dialogs hold at most 50 genres; lines beyond that are not taken.
    if (list.size() > static_cast<std::size_t>(kMaxGenres))
      list.resize(kMaxGenres);
  }
  MusikartenSortieren(app, GenreOrder::kPlainCode);
}

void MusikartenSchreiben(App& app) {
  platform::WriteLines(app.shell.musikartPath, app.genres.Musikartliste);
}

void MusikartenSichern(App& app) {
  const std::string& path = app.shell.musikartPath;
  platform::TouchFile(path);
  // The built-in genres reach the file only once the user changes the list.
  if (platform::FileLength(path).value_or(0) == 0)
    platform::AppendLines(path, app.genres.Musikartliste);
}

void MusikartAnfuegen(App& app, std::string_view genre) {
  const std::string& path = app.shell.musikartPath;
  std::vector<std::string> lines;
  // A file whose last line lacks its end (written by hand) would take the new genre into that
  // line: "Blues" after "Rock" would come back as "RockBlues".
  if (platform::FileLength(path).value_or(0) > 0) {
    const std::string bytes = platform::ReadFile(path);
    if (bytes.back() != '\r' && bytes.back() != '\n')
      lines.emplace_back();
  }
  lines.emplace_back(genre);
  platform::AppendLines(path, lines);
}

void MusikartenSortieren(App& app, GenreOrder order) {
  auto& list = app.genres.Musikartliste;
  const int count = static_cast<int>(list.size());
  // Entries 1..count as the sort counts them.
  auto entry = [&list](int k) -> std::string& { return list[static_cast<std::size_t>(k - 1)]; };
  for (int gap = count / 2; gap >= 1; gap /= 2) {
    for (int j = 1; j <= count - gap; ++j) {
      for (int i = j; i >= 1 && Greater(entry(i), entry(i + gap), order); i -= gap)
        std::swap(entry(i), entry(i + gap));
    }
  }
}

}  // namespace rf::shell
