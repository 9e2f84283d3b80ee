// The record store on the open database: counting, the next number, reading, writing, limits.
#include "store/record_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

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

// Two calls with the same arguments build equal records, so the tests can build the expected
// record again instead of keeping the one they wrote. The medium is "CD" in every record unless a
// test overwrites it.
Carrier Record(const std::string& interpret, std::int64_t wert = 0) {
  Carrier record;
  record.SetText(kTontraeger, "CD");
  record.SetText(kInterpret, interpret);
  record.SetWert(wert);
  return record;
}

// The bytes of the record as one string, to be compared with what ReadBytes finds in the file.
std::string Image(const Carrier& record) {
  return std::string(record.bytes.begin(), record.bytes.end());
}

// A file of `records` records without writing them: a sparse file of the right length.
void SparseDatabase(const std::string& path, std::uint64_t records) {
  // The file has to exist first, because resize_file changes the length of a file but does not
  // create one.
  WriteBytes(path, "");
  // The added range reads as zero bytes. For 32767 records of 892 bytes the length is 29,228,164
  // bytes.
  std::filesystem::resize_file(path, records * kRecordLength);
}

TEST(RecordStore, MissingFileIsCreatedEmptyWithNextNumberOne) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "NEU.DB");
  EXPECT_TRUE(DatenbankOffen(db));
  EXPECT_EQ(SatzAnzahl(db), 0);
  EXPECT_EQ(NaechsterSatz(db), 1);
  // The empty file is on disk as soon as the database is opened, before any record is written.
  EXPECT_EQ(FileLength(dir / "NEU.DB"), 0u);
  DatenbankSchliessen(db);
  EXPECT_FALSE(DatenbankOffen(db));
}

TEST(RecordStore, PartialTailIsNotCountedAndTheNextAppendOverwritesIt) {
  TempDir dir;
  // 892 * 5 + 100 gives five whole records and a tail of 100 bytes. The filler 'x' shows later
  // which bytes the append has left alone.
  WriteBytes(dir / "A.DB", std::string(892 * 5 + 100, 'x'));
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  EXPECT_EQ(SatzAnzahl(db), 5);
  ASSERT_EQ(NaechsterSatz(db), 6);
  SatzSchreiben(db, NaechsterSatz(db), Record("Abba"));
  DatenbankSchliessen(db);
  const std::string bytes = ReadBytes(dir / "A.DB");
  // 5352 is 6 * 892: record 6 starts at byte 4460, on top of the tail. Had it been put behind the
  // tail, the file would be 5452 bytes long.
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
  // Going back to record 1 must neither raise the count nor touch its neighbour, so record 2 is
  // read back first, with its negative value.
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
  // The target starts out filled, so a read that merely left it alone would fail the comparison
  // with zero bytes.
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
  // The empty text is stored as ten blanks: Raw shows the full field and Text gives it back empty.
  // The write neither refuses such a record nor puts another medium in its place.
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
  // Zero is just below the first record, and -32768 is the smallest 16-bit number, from which
  // nothing can be subtracted without leaving the 16-bit range.
  for (std::int16_t n : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
    EXPECT_EQ(FailureOf([&] { SatzLesen(db, n, read); }).kind(), FailureKind::kIndex) << n;
    EXPECT_EQ(FailureOf([&] { SatzSchreiben(db, n, Record("x")); }).kind(), FailureKind::kIndex);
  }
  // Writing past the next free number would leave a gap of zero bytes.
  const Failure gap = FailureOf([&] { SatzSchreiben(db, 3, Record("x")); });
  // One record is stored, so 2 is the next free number and 3 would skip it.
  EXPECT_EQ(gap.kind(), FailureKind::kIndex);
  EXPECT_EQ(gap.name(), dir / "A.DB");
  // After all the refused writes the file still consists of the single first record, byte for
  // byte.
  EXPECT_EQ(ReadBytes(dir / "A.DB"), Image(Record("Abba")));
}

TEST(RecordStore, FullDatabaseRefusesTheNextNumber) {
  TempDir dir;
  SparseDatabase(dir / "VOLL.DB", 32767);
  Database db;
  DatenbankOeffnen(db, dir / "VOLL.DB");
  EXPECT_EQ(SatzAnzahl(db), 32767);
  // 32767 is the largest value a 16-bit record number can hold, so a full database has no next
  // number to give out. Opening and counting still work; the failure comes only with this request.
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
  // A database is already open when the second open fails. The check below thus shows that db ends
  // up closed and does not stay on A.DB.
  DatenbankOeffnen(db, dir / "A.DB");
  const Failure failure = FailureOf([&] { DatenbankOeffnen(db, dir / "GROSS.DB"); });
  EXPECT_EQ(failure.kind(), FailureKind::kIndex);
  EXPECT_EQ(failure.name(), dir / "GROSS.DB");
  EXPECT_EQ(failure.reason(), "Mehr als 32767 Sätze: zu groß für eine Datenbank"_cp);
  EXPECT_FALSE(DatenbankOffen(db));
  // The refused file keeps its length; it is not cut down to the permitted number of records.
  EXPECT_EQ(FileLength(dir / "GROSS.DB"), 32768u * kRecordLength);
}

TEST(RecordStore, ClosedDatabaseIsAFileFailure) {
  Database db;
  Carrier record;
  // The block is not empty, so both block calls have records to transfer and cannot succeed by
  // having nothing to do.
  std::vector<Carrier> block(2);
  EXPECT_EQ(FailureOf([&] { SatzAnzahl(db); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzLesen(db, 1, record); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzSchreiben(db, 1, record); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzBlockLesen(db, 1, block); }).kind(), FailureKind::kFile);
  EXPECT_EQ(FailureOf([&] { SatzBlockSchreiben(db, 1, block); }).kind(), FailureKind::kFile);
  // Constructor and Next run inside the same lambda, so the test accepts the failure from either
  // of them.
  EXPECT_EQ(FailureOf([&] { RecordReader(db, 1, 1).Next(); }).kind(), FailureKind::kFile);
}

// Records 1..count with distinct bytes, then `tail` bytes of an incomplete record.
std::string Numbered(int count, std::size_t tail = 0) {
  // The number goes into both the artist and the value, so a record read from the wrong position
  // differs from the expected one. Numbered(300, 500) is 300 * 892 + 500 bytes long.
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    bytes += Image(Record("Interpret " + std::to_string(n), n));
  return bytes + std::string(tail, 'z');
}

TEST(RecordStore, BlockReadsGiveWhatSatzLesenGives) {
  TempDir dir;
  WriteBytes(dir / "A.DB", Numbered(300, 500));  // record 301 is incomplete
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  // The blocks lie inside the file, cross its end, or start behind it: {256, 50} runs to record
  // 305, over the last whole record 300 and the incomplete 301. {5, 0} is an empty block, which
  // must be accepted.
  const struct {
    int first;
    std::size_t size;
  } cases[] = {{1, 1}, {1, 300}, {2, 299}, {256, 50}, {290, 20}, {301, 1}, {302, 3}, {5, 0}};
  for (const auto& c : cases) {
    // Both targets are filled beforehand, so records the block read skips would show up as
    // "vorher" against the zero bytes of SatzLesen.
    std::vector<Carrier> block(c.size, Record("vorher"));
    SatzBlockLesen(db, c.first, block);
    for (std::size_t k = 0; k < c.size; ++k) {
      Carrier one = Record("vorher");
      SatzLesen(db, static_cast<std::int16_t>(c.first + static_cast<int>(k)), one);
      EXPECT_EQ(block[k], one) << "record " << c.first + static_cast<int>(k);
    }
  }
  std::vector<Carrier> block(1);
  EXPECT_EQ(FailureOf([&] { SatzBlockLesen(db, 0, block); }).kind(), FailureKind::kIndex);
}

TEST(RecordStore, BlockWritesAppendOrOverwriteWithoutGaps) {
  TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  const std::vector<Carrier> two = {Record("Abba"), Record("Beatles")};
  SatzBlockSchreiben(db, 1, two);
  SatzBlockSchreiben(db, 3, two);
  // The first two blocks give Abba, Beatles, Abba, Beatles; this one replaces only the second
  // record.
  SatzBlockSchreiben(db, 2, std::vector<Carrier>{Record("Cure")});
  EXPECT_EQ(SatzAnzahl(db), 4);
  EXPECT_EQ(ReadBytes(dir / "A.DB"), Image(Record("Abba")) + Image(Record("Cure")) +
                                         Image(Record("Abba")) + Image(Record("Beatles")));
  // With four records the next free number is 5, so a block starting at 6 would leave a gap, and 0
  // is no record number.
  EXPECT_EQ(FailureOf([&] { SatzBlockSchreiben(db, 6, two); }).kind(), FailureKind::kIndex);
  EXPECT_EQ(FailureOf([&] { SatzBlockSchreiben(db, 0, two); }).kind(), FailureKind::kIndex);
  EXPECT_EQ(SatzAnzahl(db), 4);
}

TEST(RecordStore, BlockWritesStopAtTheLastRecordNumber) {
  TempDir dir;
  SparseDatabase(dir / "VOLL.DB", 32766);
  Database db;
  DatenbankOeffnen(db, dir / "VOLL.DB");
  const std::vector<Carrier> two = {Record("Abba"), Record("Beatles")};
  // Only number 32767 is free and the second record would need 32768. The block is refused as a
  // whole: the count below is still 32766, so its first record was not appended either.
  const Failure full = FailureOf([&] { SatzBlockSchreiben(db, 32767, two); });
  EXPECT_EQ(full.kind(), FailureKind::kIndex);
  EXPECT_EQ(full.reason(), "Die Datenbank ist voll: sie fasst höchstens 32767 Sätze"_cp);
  EXPECT_EQ(SatzAnzahl(db), 32766);
  // One number lower the same block fits: it overwrites record 32766 and appends 32767.
  SatzBlockSchreiben(db, 32766, two);
  EXPECT_EQ(SatzAnzahl(db), kMaxRecords);
  Carrier last;
  SatzLesen(db, kMaxRecords, last);
  EXPECT_EQ(last, Record("Beatles"));
}

TEST(RecordStore, RecordReaderWalksTheRecordsInOrderAndBeyondTheEnd) {
  TempDir dir;
  WriteBytes(dir / "A.DB", Numbered(600, 100));
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  // {600, 602} goes on through the incomplete record 601 and into 602 behind the end. {5, 4} is an
  // empty range and must yield nothing.
  const struct {
    int first, last;
  } cases[] = {{1, 600}, {1, 1}, {255, 258}, {513, 600}, {600, 602}, {5, 4}};
  for (const auto& c : cases) {
    RecordReader reader(db, c.first, c.last);
    int expected = c.first;
    while (const auto record = reader.Next()) {
      // After Next, number() is the number of the record just handed out.
      ASSERT_EQ(reader.number(), expected);
      Carrier one;
      SatzLesen(db, static_cast<std::int16_t>(expected), one);
      ASSERT_EQ(Carrier(*record), one) << expected;
      ++expected;
    }
    // The loop stops one past the last record, at 601 for {1, 600}. For {5, 4} it never runs and
    // expected stays at 5. A reader that is exhausted stays so when asked again.
    EXPECT_EQ(expected, std::max(c.first, c.last + 1)) << c.first << ".." << c.last;
    EXPECT_FALSE(reader.Next());
  }
  // The constructor itself refuses a first number of 0, without waiting for Next.
  EXPECT_EQ(FailureOf([&] { RecordReader(db, 0, 1); }).kind(), FailureKind::kIndex);
}

// The lists that go through the record index read in its order: every record as SatzLesen
// reads it, the incomplete last one and those beyond the end too, without moving Next.
TEST(RecordStore, RecordReaderAtReadsAnyRecordAsSatzLesen) {
  TempDir dir;
  WriteBytes(dir / "A.DB", Numbered(600, 100));
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  RecordReader reader(db, 1, SatzAnzahl(db));
  // The order jumps back and forth; 601 is the incomplete record and 700 lies wholly behind the
  // end.
  for (const int n : {600, 1, 300, 601, 700, 2, 599}) {
    Carrier one;
    SatzLesen(db, static_cast<std::int16_t>(n), one);
    EXPECT_EQ(Carrier(reader.At(n)), one) << n;
  }
  // Next still begins with record 1 after all the calls of At.
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.number(), 1);
  EXPECT_EQ(FailureOf([&] { reader.At(0); }).kind(), FailureKind::kIndex);
  // A database shorter than a record maps nothing; its records are zero bytes all the same.
  WriteBytes(dir / "B.DB", std::string(100, 'x'));
  Database shorter;
  DatenbankOeffnen(shorter, dir / "B.DB");
  // The count is 0 here, so the reader gets the empty range 1..0; At(1) must work regardless of
  // that range.
  RecordReader empty(shorter, 1, SatzAnzahl(shorter));
  Carrier first;
  SatzLesen(shorter, 1, first);
  EXPECT_EQ(Carrier(empty.At(1)), first);
}

// The records are handed out where they lie, so each stays what it was read as while the
// reader lives, not only until the next one.
TEST(RecordStore, RecordReaderRecordsStayValidWhileItLives) {
  TempDir dir;
  WriteBytes(dir / "A.DB", Numbered(300));
  Database db;
  DatenbankOeffnen(db, dir / "A.DB");
  RecordReader reader(db, 1, 300);
  // Only the views are kept, and they are compared after the last Next. A reader that reused one
  // buffer for all records would fail here.
  std::vector<RecordView> records;
  while (const auto record = reader.Next())
    records.push_back(*record);
  ASSERT_EQ(records.size(), 300u);
  for (std::size_t k = 0; k < records.size(); ++k)
    EXPECT_EQ(Carrier(records[k]),
              Record("Interpret " + std::to_string(k + 1), static_cast<std::int64_t>(k + 1)))
        << k + 1;
}

}  // namespace
}  // namespace rf
