// The conversion of a version 4 database (884-byte records, no price) into a version 5 database
// of the record layout in common/carrier.h, and the rfconv program around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/carrier.h"
#include "platform/console.h"

namespace rf::converter {

inline constexpr std::size_t kOldRecordLength = 884;
inline constexpr std::string_view kNewFileName = "RFWIN5.DB";

// The version 5 record of a version 4 record: every field copied byte for byte, padding and
// all; Wert 0; the tracks 8 bytes further on.
Carrier ConvertRecord(std::span<const char, kOldRecordLength> old_record);

// Converts the version 4 file `old_path` into `new_path` (both CP437 paths), showing the
// banner, a progress line pair per record and the closing line on `console`, and returns the
// number of records. The new file is written under a temporary name beside `new_path` and
// renamed into place at the end. Refused with a Failure before anything is written: a missing
// old file, one of more than 32,767 records, an old file or a `new_path` that a catalogue holds
// open (kInUse), and an existing non-empty `new_path` (which stays untouched). The old file is
// locked against catalogues while it is read. Throws Failure.
std::uint64_t ConvertDatabase(const std::string& old_path, const std::string& new_path,
                              platform::Console& console);

// How to call rfconv, as an empty command line shows it.
extern const std::string_view kUsage;

// The whole program: the old file name is the command line (CP437) with leading blanks
// skipped, the new file is RFWIN5.DB in the current directory. An empty name prints how to call
// the program and returns 2; a failure is reported in German on `errors` and returns 1; success
// returns 0.
int RunRfconv(std::string_view command_line, platform::Console& console, std::ostream& errors);

// How rfconv reports on `errors` that it stopped at the file `name` for `reason`, both UTF-8.
void ReportFailure(std::ostream& errors, std::string_view name, std::string_view reason);

}  // namespace rf::converter
