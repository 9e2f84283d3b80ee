// The open database: a file of 892-byte carrier records, numbered from 1 without gaps. Record
// numbers are 16-bit, so a database holds at most 32,767 carriers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/carrier.h"
#include "platform/record_file.h"

namespace rf {

struct Database {
  std::optional<platform::RecordFile> file;
};

// Opens the file for reading and writing, creating it empty when missing, and locks it for as
// long as it is open (platform::RecordFile::Lock): a file another program holds open is refused
// with a Failure (kInUse), a file of more than 32,767 records with a Failure (kIndex); either
// stays closed. A record written is on the disk when SatzSchreiben returns; a work file that is
// flushed once before it replaces the database is opened kAtFlush.
void DatenbankOeffnen(Database& db, const std::string& name,
                      platform::Durability durability = platform::Durability::kEachWrite);
// Makes `work`, a work file that has just been renamed to `name`, the database `db`: the same
// open file with its lock, so no other program can open the new database between the rename
// and its use, written kEachWrite from now on. The file `db` had is closed only then; `work`
// is closed afterwards.
void DatenbankUebernehmen(Database& db, Database& work, const std::string& name);
void DatenbankSchliessen(Database& db);
bool DatenbankOffen(const Database& db);

// The file's length in bytes: a file shorter than one record is not empty.
std::uint64_t DatenbankLaenge(const Database& db);
// File length / 892; an incomplete last record is not counted.
std::int16_t SatzAnzahl(const Database& db);
// SatzAnzahl + 1; a Failure (kIndex) when the database is full.
std::int16_t NaechsterSatz(const Database& db);

// Record n into `record`; beyond the end of the file it is all zero bytes. n below 1 is a
// Failure (kIndex). Every operation on a closed database is a Failure (kFile).
void SatzLesen(const Database& db, std::int16_t n, Carrier& record);
// Record n from `record`: n = count + 1 appends, n <= count overwrites. n below 1 or beyond
// count + 1 (a gap) is a Failure (kIndex).
void SatzSchreiben(Database& db, std::int16_t n, const Carrier& record);

// Records first, first + 1, ... into `out`, with one read of the file: what a loop over many
// records uses instead of one SatzLesen each. Each record reads as SatzLesen reads it (zero
// bytes beyond the end of the file). first below 1 is a Failure (kIndex).
void SatzBlockLesen(const Database& db, int first, std::span<Carrier> out);
// Writes `records` as records first, first + 1, ... with one write; first may be at most
// count + 1, as with SatzSchreiben (Failure kIndex otherwise).
void SatzBlockSchreiben(Database& db, int first, std::span<const Carrier> records);

// Records per SatzBlockLesen in a loop that copies the database: enough that the system calls
// cost nothing beside the copying.
inline constexpr int kBlockRecords = 256;

// Reads the records first..last of a database in order, each where it lies in the file, with
// no copy: the loop of a search, a list, a sort or a copy over the whole database.
//   RecordReader reader(db, 1, SatzAnzahl(db));
//   while (const auto record = reader.Next()) ... record->Raw(kInterpret) ... reader.number() ...
// The reader maps the file (platform::RecordMapping), so it lives for one scan: it is gone
// before the database is closed or its file replaced (DatenbankErsetzen), and nothing writes
// the database while it reads.
class RecordReader {
 public:
  // Throws Failure unless first > last: kFile on a closed database or a file the system cannot
  // map, kIndex when first is below 1.
  RecordReader(const Database& db, int first, int last);

  // The next record, or nothing after `last`. A record of the file stays valid while the
  // reader lives; one beyond its end reads as SatzLesen reads it (zero bytes) and stays valid
  // until the next call. Throws Failure as SatzLesen does. Inline: every scan calls it once
  // per record.
  std::optional<RecordView> Next() {
    if (next_ > last_)
      return std::nullopt;
    const int n = next_++;
    if (n > mapped_)
      return Beyond(n);
    const auto offset = static_cast<std::size_t>(n - 1) * kRecordLength;
    return RecordView(
        std::span<const char, kRecordLength>(mapping_.records().data() + offset, kRecordLength));
  }
  // Record n of the database, in any order (a list in the order of the record index), as
  // SatzLesen reads it; valid as a record from Next is. n below 1 is a Failure (kIndex). Next
  // goes on where it was.
  RecordView At(int n);

  // The number of the record that Next returned last.
  int number() const { return next_ - 1; }

  // Asks for `field` of the record `ahead` after the one Next returned last to be brought into
  // the cache meanwhile, for a scan that would otherwise wait for memory record by record. Only
  // a hint: it never fails, and beyond the mapping it does nothing.
  void Prefetch(int ahead, Field field) const { PrefetchAt(number() + ahead, field); }
  // The same for record n, for a scan that reads with At in an order of its own.
  void PrefetchAt(int n, Field field) const;

 private:
  // Record n beyond the mapping, as SatzLesen reads it.
  RecordView Beyond(int n);

  const Database& db_;
  int next_;
  int last_;
  platform::RecordMapping mapping_;
  int mapped_ = 0;  // records 1..mapped_ lie in mapping_
  Carrier beyond_;  // the last record read from beyond the mapping
};

}  // namespace rf
