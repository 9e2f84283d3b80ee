// The import: a CSV file checked whole against the open database (what PlanImport finds is
// what the person is shown), then added as one whole-file replacement (ImportAusfuehren).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/carrier.h"
#include "exchange/csv_export.h"
#include "exchange/text_encoding.h"
#include "store/record_store.h"

namespace rf::exchange {

enum class Source {
  kOwn,      // the catalogue's own columns, found by their names
  kDiscogs,  // a Discogs collection export
};

struct UnreadableLine {
  int line;            // of the file, from 1
  std::string reason;  // CP437
};

struct ImportPlan {
  Source source = Source::kOwn;
  Encoding encoding = Encoding::kUtf8;
  char separator = ',';
  int stored = 0;                 // carriers in the database when it was checked
  std::vector<Carrier> carriers;  // to be added, in the file's order
  int duplicates = 0;             // lines left out: the carrier is there, or earlier in the file
  int cutTexts = 0;               // texts of the carriers taken that were longer than their field
  int replacedCharacters = 0;     // characters of those that CP437 lacks, now "?"
  std::vector<std::string> ignoredColumns;  // header names no field takes, CP437
  std::vector<UnreadableLine> unreadable;   // in line order
  bool headerRead = false;  // the file has a header naming a column of ours or of Discogs

  // An import never takes a database past the record numbers it has.
  bool TooMany() const {
    return stored + static_cast<long>(carriers.size()) > static_cast<long>(kMaxRecords);
  }
};

// Reads the file's bytes: UTF-8 with or without its mark or Windows-1252, the separator from
// the header line, and every line mapped to a carrier or named as unreadable. Carriers the
// database holds or the file brought already by the duplicate rule are counted, not taken; as
// is every line whose carrier lacks its artist or title. Reads the database, writes nothing; a
// database that is not open counts as an empty one.
ImportPlan PlanImport(const Database& db, std::string_view file_bytes,
                      const Progress& progress = {});

// Adds the plan's carriers behind the database's records, a carrier without a genre with
// `genre` (cut to its field; "" leaves them blank): the database is written anew beside
// itself, flushed and renamed over it, "DATEI.BAK" the database before (DatenbankErsetzen).
// A plan without carriers writes nothing. Requires the plan made from this database as it is,
// and !TooMany(). Throws platform::Failure, the database then as it was.
void ImportAusfuehren(Database& db, const ImportPlan& plan, std::string_view genre);

}  // namespace rf::exchange
