// The open database: a file of 892-byte carrier records, numbered from 1 without gaps. Record
// numbers are 16-bit, so a database holds at most 32,767 carriers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/carrier.h"
#include "platform/record_file.h"

namespace rf {

struct Database {
  std::optional<platform::RecordFile> file;
};

// Opens the file for reading and writing, creating it empty when missing; a file of more than
// 32,767 records is refused with a Failure (kIndex) and stays closed.
void DatenbankOeffnen(Database& db, const std::string& name);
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

// Reads the records first..last of a database in order, a block of them per read of the file:
// the loop of a search, a list, a sort or a copy over the whole database.
//   RecordReader reader(db, 1, SatzAnzahl(db));
//   while (const Carrier* record = reader.Next()) ... reader.number() ...
class RecordReader {
 public:
  // Enough records per read that the system calls cost nothing beside the copying.
  static constexpr int kBlockRecords = 256;

  RecordReader(const Database& db, int first, int last);

  // The next record, or nullptr after `last`; it stays valid until the next call. Throws
  // Failure as SatzBlockLesen does.
  const Carrier* Next();
  // The number of the record that Next returned last.
  int number() const { return next_ - 1; }

 private:
  const Database& db_;
  int next_;
  int last_;
  int blockFirst_;  // the number of block_[0]
  int blockEnd_;    // one past the last number in block_
  std::vector<Carrier> block_;
};

}  // namespace rf
