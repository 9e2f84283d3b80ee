// The record operations on the open database, with the 16-bit record numbers of the format.
#include "store/record_store.h"

#include "common/cp437.h"
#include "common/text.h"
#include "platform/failure.h"

namespace rf {

namespace {

using platform::Failure;
using platform::FailureKind;

const platform::RecordFile& OpenFile(const Database& db) {
  if (!db.file)
    throw Failure(FailureKind::kFile, "", "Keine Datenbank geöffnet"_cp);
  return *db.file;
}

// A count beyond the 16-bit numbers would wrap to negative record numbers, so it is refused.
std::int16_t CheckedCount(const platform::RecordFile& file) {
  const std::uint64_t count = file.Count();
  if (count > static_cast<std::uint64_t>(kMaxRecords)) {
    throw Failure(FailureKind::kIndex, file.path(),
                  "Mehr als 32767 Sätze: zu groß für eine Datenbank"_cp);
  }
  return static_cast<std::int16_t>(count);
}

void CheckNumber(const platform::RecordFile& file, int n) {
  if (n < 1) {
    throw Failure(FailureKind::kIndex, file.path(), "Ungültige Satznummer"_cp + DecimalText(n));
  }
}

// Records are numbered without gaps: writing past the next free number would leave a hole.
void CheckWritable(const Database& db, int n) {
  CheckNumber(*db.file, n);
  if (n > SatzAnzahl(db) + 1) {
    throw Failure(FailureKind::kIndex, db.file->path(),
                  "Satznummer" + DecimalText(n) + " liegt hinter dem Dateiende"_cp);
  }
}

// A run of carriers is the run of their record images: the file reads straight into it.
static_assert(sizeof(Carrier) == kRecordLength);

}  // namespace

void DatenbankOeffnen(Database& db, const std::string& name, platform::Durability durability) {
  db.file.reset();
  platform::RecordFile file(name, kRecordLength, platform::Access::kReadWrite, durability);
  file.Lock();
  CheckedCount(file);
  db.file = std::move(file);
}

void DatenbankUebernehmen(Database& db, Database& work, const std::string& name) {
  OpenFile(work);
  work.file->Renamed(name, platform::Durability::kEachWrite);
  db.file = std::move(work.file);
  work.file.reset();
}

void DatenbankSchliessen(Database& db) {
  db.file.reset();
}

bool DatenbankOffen(const Database& db) {
  return db.file.has_value();
}

std::uint64_t DatenbankLaenge(const Database& db) {
  return OpenFile(db).Length();
}

std::int16_t SatzAnzahl(const Database& db) {
  return CheckedCount(OpenFile(db));
}

std::int16_t NaechsterSatz(const Database& db) {
  const std::int16_t count = SatzAnzahl(db);
  if (count == kMaxRecords) {
    throw Failure(FailureKind::kIndex, OpenFile(db).path(),
                  "Die Datenbank ist voll: sie fasst höchstens 32767 Sätze"_cp);
  }
  return static_cast<std::int16_t>(count + 1);
}

void SatzLesen(const Database& db, std::int16_t n, Carrier& record) {
  const auto& file = OpenFile(db);
  CheckNumber(file, n);
  file.Read(static_cast<std::uint64_t>(n), record.bytes);
}

void SatzSchreiben(Database& db, std::int16_t n, const Carrier& record) {
  OpenFile(db);
  CheckWritable(db, n);
  db.file->Write(static_cast<std::uint64_t>(n), record.bytes);
}

void SatzBlockLesen(const Database& db, int first, std::span<Carrier> out) {
  const auto& file = OpenFile(db);
  CheckNumber(file, first);
  file.ReadRecords(static_cast<std::uint64_t>(first),
                   {reinterpret_cast<char*>(out.data()), out.size() * kRecordLength});
}

void SatzBlockSchreiben(Database& db, int first, std::span<const Carrier> records) {
  OpenFile(db);
  CheckWritable(db, first);
  if (first - 1 + static_cast<std::int64_t>(records.size()) > kMaxRecords) {
    throw Failure(FailureKind::kIndex, db.file->path(),
                  "Die Datenbank ist voll: sie fasst höchstens 32767 Sätze"_cp);
  }
  db.file->WriteRecords(
      static_cast<std::uint64_t>(first),
      {reinterpret_cast<const char*>(records.data()), records.size() * kRecordLength});
}

RecordReader::RecordReader(const Database& db, int first, int last)
    : db_(db), next_(first), last_(last) {
  if (first > last)
    return;
  const auto& file = OpenFile(db);
  CheckNumber(file, first);
  mapping_ = file.MapRecords();
  mapped_ = static_cast<int>(mapping_.records().size() / kRecordLength);
}

RecordView RecordReader::At(int n) {
  if (n < 1 || n > mapped_) {
    if (n < 1)
      CheckNumber(OpenFile(db_), n);
    return Beyond(n);
  }
  const auto offset = static_cast<std::size_t>(n - 1) * kRecordLength;
  return RecordView(
      std::span<const char, kRecordLength>(mapping_.records().data() + offset, kRecordLength));
}

// Out of line: inlined into the search's scan, this loop of nothing but prefetches was dropped
// by the compiler (GCC 12, -O2).
void RecordReader::PrefetchAt(int n, Field field) const {
  if (n < 1 || n > mapped_ || field.width == 0)
    return;
  const char* at =
      mapping_.records().data() + static_cast<std::size_t>(n - 1) * kRecordLength + field.offset;
  constexpr std::size_t kCacheLine = 64;
  for (std::size_t k = 0; k < field.width; k += kCacheLine)
    __builtin_prefetch(at + k);
  __builtin_prefetch(at + field.width - 1);
}

// An incomplete last record ends with zero bytes, which the mapping cannot add.
RecordView RecordReader::Beyond(int n) {
  SatzBlockLesen(db_, n, std::span(&beyond_, 1));
  return beyond_.View();
}

}  // namespace rf
