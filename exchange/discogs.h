// A Discogs collection export as carriers: its header, and its values as the catalogue's fields
// hold them. Everything here is UTF-8, before the texts become CP437.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rf::exchange::discogs {

// The columns the export has, by HeaderKey (exchange/columns.h).
enum class DiscogsColumn {
  kCatalog,
  kArtist,
  kTitle,
  kLabel,
  kFormat,
  kReleased,
  kMediaCondition,
  kSleeveCondition,
  kNotes,
  kUnused,  // Rating, release_id, CollectionFolder, Date Added and what else it brings
};

// Whether a header line is the Discogs collection export's: it names Catalog# and release_id.
bool IsDiscogsHeader(std::span<const std::string_view> header);

DiscogsColumn ColumnOf(std::string_view header_cell);

// Discogs numbers names that several artists or labels share: "Name (2)". Every such number
// goes: "Prince (2), Kid (10)" -> "Prince, Kid".
std::string WithoutNumbering(std::string_view name);

// Of labels joined with ", " the first, without its number.
std::string FirstLabel(std::string_view labels);

// The medium of a Format such as `Vinyl, 7", Single`; "" when it is none of the catalogue's.
std::string_view MediumOfFormat(std::string_view format);

// The year of Released: "" for 0 (unknown), otherwise its first four characters.
std::string YearOfReleased(std::string_view released);

// The remark line of the two conditions: "Medium: Mint (M), Hülle: Very Good (VG)".
std::string ConditionRemark(std::string_view media, std::string_view sleeve);

}  // namespace rf::exchange::discogs
