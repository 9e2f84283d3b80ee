// "IMPORTIEREN", what an import would do, shown before anything is written.
#pragma once

namespace rf::exchange::importieren {

inline constexpr int kFile = 101;
inline constexpr int kKind = 102;  // the format, the encoding and the separator found
inline constexpr int kTaken = 103;
inline constexpr int kDuplicates = 104;
inline constexpr int kCut = 105;
inline constexpr int kReplaced = 106;
inline constexpr int kIgnoredColumns = 107;
inline constexpr int kUnreadableCount = 108;
inline constexpr int kUnreadable = 109;  // a list: each unreadable line with its reason
inline constexpr int kGenres = 110;      // the genre of carriers that come without one
inline constexpr int kGenreRoom = 20;    // a genre list entry
inline constexpr int kTake = 111;
inline constexpr int kCancel = 112;
inline constexpr int kHelp = 113;

}  // namespace rf::exchange::importieren
