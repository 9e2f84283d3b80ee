// "HILFEAUSWAHL", the help index.
#pragma once

namespace rf::shell::hilfeauswahl {

inline constexpr int kTopics = 101;
inline constexpr int kTopicRoom = 35;  // the room a topic's key line is read with
inline constexpr int kShow = 102;
inline constexpr int kClose = 103;

}  // namespace rf::shell::hilfeauswahl
