// The genre list and its file "musikart.dat" in the application directory.
#pragma once

#include <string_view>

#include "shell/app.h"

namespace rf::shell {

enum class GenreOrder {
  kPlainCode,  // by byte value: capitals before small letters
  kFolded,     // a-z compared as A-Z; other bytes, umlauts included, by their own value
};

// The lines of "musikart.dat" (created empty when missing), at most the first 50, or the 16
// built-in genres when it is empty; sorted in plain code order. The file is not written.
void MusikartenLaden(App& app);
// Replaces "musikart.dat" with the list, one genre per line.
void MusikartenSchreiben(App& app);
// Writes the list into "musikart.dat" only when the file is empty.
void MusikartenSichern(App& app);
// Appends one line to "musikart.dat", ending its last line first when that has no line end.
void MusikartAnfuegen(App& app, std::string_view genre);
// Ascending; a text that begins another sorts first. The diminishing-increment sort of the
// genre list, kept exactly: entries that compare equal are never swapped directly, so where
// the folded order sees "Rock" and "rock" as equal their order depends on the list before.
void MusikartenSortieren(App& app, GenreOrder order);

}  // namespace rf::shell
