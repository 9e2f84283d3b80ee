// "LISTFUNK", the list options.
#pragma once

namespace rf::printing::listfunk {

// The kind of list: complete with tracks ("ALLE"), extended ("LABEL"), artist and title ("IT").
inline constexpr int kComplete = 102;
inline constexpr int kExtended = 101;
inline constexpr int kArtistTitle = 103;
// The grouping, which is the list sort mode.
inline constexpr int kNormal = 108;
inline constexpr int kGruppe1 = 109;
inline constexpr int kGruppe2 = 110;
inline constexpr int kGruppe3 = 111;
inline constexpr int kNormal1 = 113;
inline constexpr int kGroupingText = 112;
inline constexpr int kPrint = 104;
inline constexpr int kCancel = 105;
inline constexpr int kHelp = 114;

}  // namespace rf::printing::listfunk
