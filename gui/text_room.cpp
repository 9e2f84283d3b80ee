// Filling a caller's text room.
#include "gui/text_room.h"

#include <algorithm>

namespace rf::gui {

// Overwrites the whole room with blanks, copies in as much text as fits, and puts a NUL behind a
// shorter text.
int FillTextRoom(std::string& room, std::string_view text) {
  const std::size_t placed = std::min(room.size(), text.size());
  std::fill(room.begin(), room.end(), ' ');
  std::copy_n(text.begin(), placed, room.begin());
  if (placed < room.size())
    room[placed] = '\0';
  return static_cast<int>(placed);
}

}  // namespace rf::gui
