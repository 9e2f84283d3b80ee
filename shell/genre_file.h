// The genre list and its file "musikart.dat" in the application directory.
#pragma once

#include <string_view>

#include "shell/app.h"

namespace rf::shell {

enum class GenreOrder {
  kPlainCode,  // by byte value: capitals before small letters
  kFolded,     // a-z compared as A-Z; other bytes, umlauts included, by their own value
};

void MusikartenLaden(App& app);
void MusikartenSchreiben(App& app);
void MusikartenSichern(App& app);
void MusikartAnfuegen(App& app, std::string_view genre);
void MusikartenSortieren(App& app, GenreOrder order);

}  // namespace rf::shell
