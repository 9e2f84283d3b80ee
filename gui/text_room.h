// How the service hands a text back: into a room of fixed size that the caller provides, so
// callers clean it with TextBereinigen.
#pragma once

#include <string>
#include <string_view>

namespace rf::gui {

// Fills `room` (its size is kept): the text left-aligned, one NUL when it is shorter, then
// blanks; a longer text is cut. Returns how many characters of the text were placed.
int FillTextRoom(std::string& room, std::string_view text);

}  // namespace rf::gui
