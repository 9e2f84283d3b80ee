// The Discogs mapping: header names, numbering and the table of formats.
#include "exchange/discogs.h"

#include <algorithm>
#include <vector>

#include "exchange/columns.h"

namespace rf::exchange::discogs {

namespace {

// Maps the header and value cells of a Discogs export to the catalogue's terms. Header cells pass
// through HeaderKey and are compared with fixed keys; value cells are cut down to a label, a
// medium, a year or a remark. No function keeps state, so they can be called in any order. The
// medium takes the longest path: Descriptions splits the format into lower-case parts, the first
// part picks the branch and the others refine it.
struct Named {
  std::string_view key;  // HeaderKey of the column's name
  DiscogsColumn column;
};

constexpr Named kNamed[] = {
    {"catalog#", DiscogsColumn::kCatalog},
    {"artist", DiscogsColumn::kArtist},
    {"title", DiscogsColumn::kTitle},
    {"label", DiscogsColumn::kLabel},
    {"format", DiscogsColumn::kFormat},
    {"released", DiscogsColumn::kReleased},
    {"collectionmediacondition", DiscogsColumn::kMediaCondition},
    {"collectionsleevecondition", DiscogsColumn::kSleeveCondition},
    {"collectionnotes", DiscogsColumn::kNotes},
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone must stop here: substr with npos as its start would throw.
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The descriptions of a Format, lower case, the count of a "2xVinyl" taken off the first.
std::vector<std::string> Descriptions(std::string_view format) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = format.find(',', begin);
    // For the last part comma is npos, and substr clamps the huge length to the rest. An empty
    // format still yields one empty part, so front() below has something to refer to.
    parts.push_back(Lower(Trimmed(format.substr(begin, comma - begin))));
    if (comma == std::string_view::npos)
      break;
    begin = comma + 1;
  }
  std::string& first = parts.front();
  std::size_t digits = 0;
  while (digits < first.size() && IsDigit(first[digits]))
    ++digits;
  // "2xvinyl" has one digit before the x and loses two characters; 12" has no x and keeps its
  // size.
  if (digits > 0 && digits < first.size() && first[digits] == 'x')
    first.erase(0, digits + 1);
  return parts;
}

}  // namespace

bool IsDiscogsHeader(std::span<const std::string_view> header) {
  bool catalog = false, release = false;
  for (const std::string_view cell : header) {
    const std::string key = HeaderKey(cell);
    catalog = catalog || key == "catalog#";
    release = release || key == "release_id";
  }
  return catalog && release;
}

DiscogsColumn ColumnOf(std::string_view header_cell) {
  const std::string key = HeaderKey(header_cell);
  for (const Named& named : kNamed) {
    if (named.key == key)
      return named.column;
  }
  return DiscogsColumn::kUnused;
}

std::string WithoutNumbering(std::string_view name) {
  std::string out;
  std::size_t k = 0;
  while (k < name.size()) {
    // " (" digits ")" before the end or a comma.
    if (name.substr(k).starts_with(" (")) {
      // In "Prince (2), Kid" end runs from the 2 to the bracket, and k then jumps to the comma.
      // "Name ()" and "Name (2) Live" fail the test below and are copied as they are.
      std::size_t end = k + 2;
      while (end < name.size() && IsDigit(name[end]))
        ++end;
      if (end > k + 2 && end < name.size() && name[end] == ')' &&
          (end + 1 == name.size() || name[end + 1] == ',')) {
        k = end + 1;
        continue;
      }
    }
    out += name[k++];
  }
  return out;
}

std::string FirstLabel(std::string_view labels) {
  return WithoutNumbering(labels.substr(0, labels.find(", ")));
}

std::string_view MediumOfFormat(std::string_view format) {
  std::vector<std::string> parts = Descriptions(format);
  auto has = [&parts](std::string_view what) {
    return std::find(parts.begin() + 1, parts.end(), what) != parts.end();
  };
  // A copy, because the push_back below may move the strings in parts.
  const std::string kind = parts.front();
  // The collection export names a record by its size or as an LP, leaving "Vinyl" off:
  // "LP, Album", "7\", Single", "12\"".
  const bool record = kind == "lp" || kind == "7\"" || kind == "10\"" || kind == "12\"";
  // has() skips the first part, so the kind goes in again at the end: "LP, Album" becomes lp,
  // album, lp and answers "LP".
  if (record)
    parts.push_back(kind);
  if (kind == "cassette" || kind == "cass")
    return "MC";
  if (kind == "dat")
    return "DAT";
  if (kind == "cd" || kind == "cdr" || kind == "sacd") {
    if (has("maxi-single") || has("single") || has("mini"))
      return "MAXI-CD";
    return "CD";
  }
  // With the short names the collection export gives them too.
  if (record || kind == "vinyl" || kind == "shellac" || kind == "lathe cut" || kind == "lathe" ||
      kind == "flexi-disc" || kind == "flexi") {
    // The order decides: 12", Single gives "Single" because that test precedes the one for 12". A
    // 10" with no further description matches nothing and falls to "LP".
    if (has("lp"))
      return "LP";
    if (has("maxi-single"))
      return "MAXI";
    if (has("7\"") || has("single"))
      return "Single";
    if (has("12\""))
      return "MAXI";
    return "LP";
  }
  return "";
}

std::string YearOfReleased(std::string_view released) {
  released = Trimmed(released);
  if (released.empty() || released == "0")
    return "";
  // "1987-05-12" gives "1987"; a shorter text comes back whole.
  return std::string(released.substr(0, 4));
}

std::string ConditionRemark(std::string_view media, std::string_view sleeve) {
  media = Trimmed(media);
  sleeve = Trimmed(sleeve);
  std::string remark;
  if (!media.empty())
    remark = "Medium: " + std::string(media);
  if (!sleeve.empty())
    remark += (remark.empty() ? "" : ", ") + ("Hülle: " + std::string(sleeve));
  return remark;
}

}  // namespace rf::exchange::discogs
