// The documents the web display serves beside the model besides the printer pages: the
// statistics the catalogue made last. The application's thread publishes, the display's thread
// reads, so every call takes the store's lock.
#pragma once

#include <optional>
#include <string>

namespace rf::gui {

// Replaces the statistics document (an HTML fragment in UTF-8) that GET /statistik.inhalt answers.
void PublishStatistics(std::string html);
// The document published last; nothing before the first.
std::optional<std::string> PublishedStatistics();

}  // namespace rf::gui
