// What the genre dialogs share.
#pragma once

namespace rf::records {

// The genre dialogs read their edits and lists with this room, so a genre has at most 20
// characters (a record keeps the first 15).
inline constexpr int kGenreNameRoom = 20;

}  // namespace rf::records
