// The record store on the open database: counting, the next number, reading, writing, limits.
#include "records/record_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

using platform::Failure;
using platform::FailureKind;
using platform::FileLength;
using rf::testing::FailureOf;
using rf::testing::ReadBytes;
using rf::testing::TempDir;
using rf::testing::WriteBytes;

Carrier Record(const std::string& interpret, std::int64_t wert = 0) {
  Carrier record;
  record.SetText(kTontraeger, "CD");
  record.SetText(kInterpret, interpret);
  record.SetWert(wert);
  return record;
}

std::string Image(const Carrier& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

// A file of `records` records without writing them: a sparse file of the right length.
void SparseDatabase(const std::string& path, std::uint64_t records) {
  WriteBytes(path, "");
  std::filesystem::resize_file(path, records * kRecordLength);
}

TEST(RecordStore, MissingFileIsCreatedEmptyWithNextNumberOne) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "NEU.DB");
  EXPECT_TRUE(DatenbankOffen(db));
  EXPECT_EQ(SatzAnzahl(db), 0);
  EXPECT_EQ(NaechsterSatz(db), 1);
  EXPECT_EQ(FileLength(dir / "NEU.DB"), 0u);
  DatenbankSchliessen(db);
  EXPECT_FALSE(DatenbankOffen(db));
}

TEST(RecordStore, PartialTailIsNotCountedAndTheNextAppendOverwritesIt) {
  TempDir dir;
  WriteBytes(dir / "A.DB", std::string(892 * 5 + 100, 'x'));
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  EXPECT_EQ(SatzAnzahl(db), 5);
  ASSERT_EQ(NaechsterSatz(db), 6);
  SatzSchreiben(db, NaechsterSatz(db), Record("Abba"));
  DatenbankSchliessen(db);
  const std::string bytes = ReadBytes(dir / "A.DB");
  ASSERT_EQ(bytes.size(), 5352u);
  EXPECT_EQ(bytes.substr(4460), Image(Record("Abba")));
  EXPECT_EQ(bytes.substr(0, 4460), std::string(4460, 'x'));
}

TEST(RecordStore, RecordsAreReadAndOverwrittenInPlace) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  SatzSchreiben(db, 1, Record("Abba", 1250));
  SatzSchreiben(db, 2, Record("Beatles", -350));
  SatzSchreiben(db, 1, Record("Ärzte"));
  EXPECT_EQ(SatzAnzahl(db), 2);
  Carrier read;
  SatzLesen(db, 2, read);
  EXPECT_EQ(read, Record("Beatles", -350));
  SatzLesen(db, 1, read);
  EXPECT_EQ(read.Text(kInterpret), "Ärzte");
  EXPECT_EQ(ReadBytes(dir / "A.DB").size(), 2 * kRecordLength);
}

TEST(RecordStore, RecordBeyondTheCountReadsAsZeroBytes) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  SatzSchreiben(db, 1, Record("Abba"));
  Carrier read = Record("vorher");
  SatzLesen(db, 2, read);
  EXPECT_EQ(Image(read), std::string(kRecordLength, '\0'));
  SatzLesen(db, kMaxRecords, read);
  EXPECT_EQ(Image(read), std::string(kRecordLength, '\0'));
}

TEST(RecordStore, BlankMediumIsStoredAsItIs) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  Carrier record = Record("Abba");
  record.SetText(kTontraeger, "");
  SatzSchreiben(db, 1, record);
  Carrier read;
  SatzLesen(db, 1, read);
  EXPECT_EQ(read.Raw(kTontraeger), std::string(10, ' '));
  EXPECT_EQ(read.Text(kTontraeger), "");
}

TEST(RecordStore, NumbersOutsideTheRecordsAreRefusedAndChangeNothing) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  SatzSchreiben(db, 1, Record("Abba"));
  Carrier read;
  for (std::int16_t n : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
    EXPECT_EQ(FailureOf([&] { SatzLesen(db, n, read); }).kind(), FailureKind::kIndex) << n;
    EXPECT_EQ(FailureOf([&] { SatzSchreiben(db, n, Record("x")); }).kind(), FailureKind::kIndex);
  }
  // Writing past the next free number would leave a gap of zero bytes.
  const Failure gap = FailureOf([&] { SatzSchreiben(db, 3, Record("x")); });
  EXPECT_EQ(gap.kind(), FailureKind::kIndex);
  EXPECT_EQ(gap.name(), dir / "A.DB");
  EXPECT_EQ(ReadBytes(dir / "A.DB"), Image(Record("Abba")));
}

TEST(RecordStore, FullDatabaseRefusesTheNextNumber) {
  TempDir dir;
  SparseDatabase(dir / "VOLL.DB", 32767);
  Database db;
  DatenbankOeffnen(db, dir / "VOLL.DB");
  EXPECT_EQ(SatzAnzahl(db), 32767);
  const Failure full = FailureOf([&] { NaechsterSatz(db); });
  EXPECT_EQ(full.kind(), FailureKind::kIndex);
  EXPECT_EQ(full.name(), dir / "VOLL.DB");
  EXPECT_EQ(full.reason(), "Die Datenbank ist voll: sie fasst höchstens 32767 Sätze"_cp);
  // The last record is still written in place.
  SatzSchreiben(db, 32767, Record("Zappa"));
  Carrier read;
  SatzLesen(db, 32767, read);
  EXPECT_EQ(read.Text(kInterpret), "Zappa");
}

TEST(RecordStore, FileOfMoreThan32767RecordsIsRefusedAndStaysClosed) {
  TempDir dir;
  SparseDatabase(dir / "GROSS.DB", 32768);
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  const Failure failure = FailureOf([&] { DatenbankOeffnen(db, dir / "GROSS.DB"); });
  EXPECT_EQ(failure.kind(), FailureKind::kIndex);
  EXPECT_EQ(failure.name(), dir / "GROSS.DB");
  EXPECT_EQ(failure.reason(), "Mehr als 32767 Sätze: zu groß für eine Datenbank"_cp);
  EXPECT_FALSE(DatenbankOffen(db));
  EXPECT_EQ(FileLength(dir / "GROSS.DB"), 32768u * kRecordLength);
}

TEST(RecordStore, ClosedDatabaseIsAFileFailure) {
  Database db;
  Carrier record;
  EXPECT_EQ(FailureOf([&] { SatzAnzahl(db); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzLesen(db, 1, record); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzSchreiben(db, 1, record); }).kind(), FailureKind::kFile);
}

}  // namespace
}  // namespace rf
