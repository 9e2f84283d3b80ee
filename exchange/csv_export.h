// The export: every carrier of a database, one line each behind a header line of the column
// names, in one of the presets.
#pragma once

#include <functional>
#include <string>

#include "exchange/presets.h"
#include "store/record_store.h"

namespace rf::exchange {

// Told now and then how many records are done, of how many.
using Progress = std::function<void(int done, int total)>;

// The file's bytes: the byte-order mark if the preset has one, the header, then records 1 to
// count, each text without its trailing blanks, converted from CP437 to UTF-8. Throws
// platform::Failure as reading the database does.
std::string ExportText(const Database& db, const Preset& preset, const Progress& progress = {});

// Writes ExportText to `path` as a whole: a temporary beside it, flushed, renamed over it. A
// file that an open file holds locked, as the open database is, is refused (Failure kInUse)
// and stays as it was. Throws platform::Failure naming the file.
void ExportFile(const Database& db, const Preset& preset, const std::string& path,
                const Progress& progress = {});

}  // namespace rf::exchange
