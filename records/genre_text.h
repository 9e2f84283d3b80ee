// What the genre dialogs share: reading a genre from an edit or a list line with their room.
#pragma once

#include <string>

#include "gui/service.h"

namespace rf::records {

// The edit's text read with the genre room of 20 and cleaned: at most 20 characters.
std::string GenreEditText(gui::Handle edit);
// Line `index` of the list box read with the genre room and cleaned.
std::string GenreListText(gui::Handle list, int index);

}  // namespace rf::records
