// The catalogue for the road: the whole collection in one HTML file that needs no server and
// makes no request, with its search, its list, every carrier's card and the statistics. It is
// opened from a phone's or a computer's files.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "store/record_store.h"

namespace rf::catalogue {

// The carriers as the file carries them, one line each in record order, the fields apart by
// tabs: medium, genre, year, value (hundredths), recording, the three remarks, artist, title,
// label, then the track titles up to the last one given. UTF-8; a backslash, a tab, a line end
// or another control character in a field is written as a backslash and two upper-case hex
// digits, which the search's upper-casing leaves as they are.
std::string KatalogDaten(const Database& db);

// The whole file (UTF-8) for the database `db`, named `name` (CP437), made at `made`.
std::string KatalogDatei(const Database& db, const std::string& name,
                         std::chrono::system_clock::time_point made);

// Writes KatalogDatei to `path` (CP437) whole: a temporary beside it, flushed, renamed over it.
// Throws platform::Failure naming `path`.
void KatalogSchreiben(const Database& db, const std::string& name, const std::string& path,
                      std::chrono::system_clock::time_point made);

// SHA-256 of the bytes, in Base64: how a Content-Security-Policy names an inline script.
std::string Sha256Base64(std::string_view bytes);
std::string Base64(std::string_view bytes);

}  // namespace rf::catalogue
