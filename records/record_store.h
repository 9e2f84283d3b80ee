// The open database: a file of 892-byte carrier records, numbered from 1 without gaps. Record
// numbers are 16-bit, so a database holds at most 32,767 carriers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace rf
