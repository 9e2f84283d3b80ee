// The genre room: the dialogs of the genre list read every text through it.
#include "records/genre_text.h"

#include "common/text.h"
#include "records/ids/genre.h"

namespace rf::records {

std::string GenreEditText(gui::Handle edit) {
  std::string room(kGenreNameRoom, ' ');
  gui::GetWindowText(edit, room);
  return TextBereinigen(room);
}

std::string GenreListText(gui::Handle list, int index) {
  std::string room(kGenreNameRoom, ' ');
  gui::ListGetText(list, index, room);
  return TextBereinigen(room);
}

}  // namespace rf::records
