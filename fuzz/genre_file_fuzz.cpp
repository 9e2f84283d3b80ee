// The genre file as the start-up reads it and the genre entry adds to it: at most 50 genres,
// sorted in both orders the dialogs use, and a genre added is one line of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "platform/console.h"
#include "shell/app.h"
#include "shell/genre_file.h"

namespace {

bool FoldedLess(const std::string& a, const std::string& b) {
  auto fold = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return fold(x) < fold(y); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf::shell;
  std::ostringstream trace;
  rf::platform::Console console(trace, false);
  rf::shell::App app(console);
  app.shell.musikartPath = rf::fuzz::InputFile("musikart.dat", rf::fuzz::AsText(data, size));

  MusikartenLaden(app);
  const std::vector<std::string> loaded = app.genres.Musikartliste;
  rf::fuzz::Require(!loaded.empty() && loaded.size() <= static_cast<std::size_t>(kMaxGenres),
                    "the list holds 1 to 50 genres");
  // std::string compares its bytes as unsigned, which is the plain code order.
  rf::fuzz::Require(std::is_sorted(loaded.begin(), loaded.end()), "sorted in plain code order");
  MusikartenSortieren(app, GenreOrder::kFolded);
  rf::fuzz::Require(
      std::is_sorted(app.genres.Musikartliste.begin(), app.genres.Musikartliste.end(), FoldedLess),
      "sorted in folded order");

  MusikartAnfuegen(app, "Blues");
  MusikartenLaden(app);
  const auto& again = app.genres.Musikartliste;
  if (loaded.size() < static_cast<std::size_t>(kMaxGenres))
    rf::fuzz::Require(std::find(again.begin(), again.end(), "Blues") != again.end(),
                      "an added genre comes back as a line of its own");
  return 0;
}
