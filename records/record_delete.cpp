// Deleting a record by rewriting the database without it, block by block.
#include "records/record_delete.h"

#include <algorithm>
#include <span>
#include <vector>

#include "common/cp437.h"
#include "common/text.h"
#include "platform/failure.h"
#include "store/file_replacement.h"

namespace rf::records {

void SatzLoeschen(App& app, int n, Carrier& buffer) {
  Database& db = app.database;
  const int count = SatzAnzahl(db);
  // Tested before the replacement starts, so a wrong number touches neither the database nor its
  // backup.
  if (n < 1 || n > count) {
    throw platform::Failure(platform::FailureKind::kIndex, db.file->path(),
                            "Keinen Satz Nr."_cp + DecimalText(n) + " zu löschen"_cp);
  }
  store::DatenbankErsetzen(db, store::Backup::kKeep, [&](Database& work) {
    std::vector<Carrier> block(kBlockRecords);
    int written = 0;
    for (int first = 1; first <= count; first += kBlockRecords) {
      const int size = std::min(kBlockRecords, count - first + 1);
      std::span<Carrier> records(block.data(), static_cast<std::size_t>(size));
      SatzBlockLesen(db, first, records);
      // Overwritten by each block, so after the loop it holds the last record of the old database,
      // even when that is the one deleted.
      buffer = records.back();
      int kept = size;
      if (n >= first && n < first + size) {
        const auto gone = records.begin() + (n - first);
        // Closes the gap inside the block: with first = 1, size = 5 and n = 3, records 4 and 5
        // move to indexes 2 and 3, and kept becomes 4.
        std::copy(gone + 1, records.end(), gone);
        --kept;
      }
      // The target number follows what was written, not `first`: after the block that held n, it
      // stays one behind, which renumbers the rest.
      SatzBlockSchreiben(work, written + 1, records.first(static_cast<std::size_t>(kept)));
      written += kept;
    }
  });
}

}  // namespace rf::records
