// "EXPORTIEREN", the export: which kind of file, and how many carriers go into it.
#pragma once

namespace rf::exchange::exportieren {

inline constexpr int kTabelleDeutsch = 101;
inline constexpr int kCsvRfc4180 = 102;
inline constexpr int kCount = 103;
inline constexpr int kExport = 104;
inline constexpr int kCancel = 105;
inline constexpr int kHelp = 106;

}  // namespace rf::exchange::exportieren
