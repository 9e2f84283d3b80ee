// Random-access record files: counting, zero fill beyond the end, writing at an offset.
#include "platform/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/system_calls.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace rf::platform {
namespace {

using rf::testing::FailureOf;
using rf::testing::ReadBytes;
using rf::testing::TempDir;
using rf::testing::WriteBytes;

// Checks record files of ten-byte records against real files in a temporary directory, so lengths,
// offsets and bytes can be worked out by hand. Records are numbered from 1, so record n starts at
// byte (n - 1) * 10. Most tests lay down raw bytes, act through a RecordFile and then compare the
// bytes on disk or the failure's kind, name and reason. Tests that need a system error or the
// order of system calls replace entries of the global systemCalls table, which has to be put back
// from RealSystemCalls() before other tests use it.
constexpr std::size_t kLength = 10;

TEST(RecordFile, MissingFileIsCreatedEmpty) {
  TempDir dir;
  RecordFile file(dir / "NEU.DB", kLength);
  EXPECT_EQ(file.Length(), 0u);
  EXPECT_EQ(file.Count(), 0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "NEU.DB"));
}

TEST(RecordFile, CountIgnoresAnIncompleteLastRecord) {
  const struct {
    std::size_t bytes;
    // Whole records only, so bytes / 10 rounded down: 19 bytes give 1, and 55 give 5 with five
    // bytes left over.
    std::uint64_t count;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {50, 5}, {55, 5}};
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "A.DB", std::string(c.bytes, 'x'));
    const RecordFile file(dir / "A.DB", kLength);
    // Length keeps the tail that Count drops: for 19 bytes it is 19 while Count is 1.
    EXPECT_EQ(file.Length(), c.bytes);
    EXPECT_EQ(file.Count(), c.count) << c.bytes << " bytes";
  }
}

TEST(RecordFile, ReadBeyondTheEndDeliversZeroBytes) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghijKLMN");  // two records and four bytes
  const RecordFile file(dir / "A.DB", kLength);
  std::array<char, kLength> record;
  file.Read(2, record);
  EXPECT_EQ(std::string(record.data(), kLength), "abcdefghij");
  // Record 3 starts at byte 20 of 24, so four bytes come from the file and six are filled. The
  // buffer still holds "abcdefghij" from the read before, so the zeros show that Read sets the
  // whole buffer.
  file.Read(3, record);
  EXPECT_EQ(std::string(record.data(), kLength), std::string("KLMN") + std::string(6, '\0'));
  // Record 40 would start at byte 390, wholly past the end. That is no failure, and the "KLMN"
  // left in the buffer must be cleared too.
  file.Read(40, record);
  EXPECT_EQ(std::string(record.data(), kLength), std::string(kLength, '\0'));
}

TEST(RecordFile, WriteLandsAtItsOffsetAndOverwritesAPartialTail) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghijKLMN");
  {
    RecordFile file(dir / "A.DB", kLength);
    // Record 3 covers bytes 20 to 29: it replaces the four-byte tail and extends the file to 30
    // bytes. Writing record 1 afterwards shows that the position comes from the record number, not
    // from the last write.
    file.Write(3, std::string("ZZZZZZZZZZ"));
    file.Write(1, std::string("yyyyyyyyyy"));
    file.Flush();
    EXPECT_EQ(file.Count(), 3u);
  }
  EXPECT_EQ(ReadBytes(dir / "A.DB"), "yyyyyyyyyyabcdefghijZZZZZZZZZZ");
}

// A block read must deliver exactly what reading its records one by one delivers, at the
// start, across the partial last record and past the end.
TEST(RecordFile, ReadRecordsDeliversWhatReadDeliversRecordByRecord) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghijABCDEFGHIJKLMN");  // three records and four bytes
  const RecordFile file(dir / "A.DB", kLength);
  const struct {
    std::uint64_t first;
    // With 34 bytes on disk, {1, 4} ends inside the partial fourth record, {3, 3} runs through it
    // into a fifth that does not exist, {7, 2} lies wholly past the end and {1, 0} asks for
    // nothing.
    std::size_t records;
  } cases[] = {{1, 1}, {1, 3}, {2, 2}, {1, 4}, {3, 3}, {4, 1}, {7, 2}, {1, 0}};
  for (const auto& c : cases) {
    std::string expected;
    std::array<char, kLength> record;
    for (std::uint64_t n = c.first; n < c.first + c.records; ++n) {
      file.Read(n, record);
      expected.append(record.data(), kLength);
    }
    // The block's size tells ReadRecords how many records to deliver. The '?' filling makes a byte
    // it leaves untouched differ from the expected zero.
    std::string block(c.records * kLength, '?');
    file.ReadRecords(c.first, block);
    EXPECT_EQ(block, expected) << c.first << " + " << c.records;
  }
}

TEST(RecordFile, MappingHoldsTheWholeRecordsOnly) {
  const struct {
    // The tail is left out: 24 bytes map as 20. With no whole record, as for 9 bytes or an empty
    // file, the mapping is empty and not a failure.
    std::string bytes, mapped;
  } cases[] = {{"", ""},
               {"012345678", ""},
               {"0123456789", "0123456789"},
               {"0123456789abcdefghijKLMN", "0123456789abcdefghij"}};
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "A.DB", c.bytes);
    const RecordFile file(dir / "A.DB", kLength, Access::kReadOnly);
    const RecordMapping mapping = file.MapRecords();
    EXPECT_EQ(std::string(mapping.records().begin(), mapping.records().end()), c.mapped)
        << c.bytes.size() << " bytes";
  }
}

TEST(RecordFile, MappingOutlivesItsFileAndMovesWithItsRecords) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghij");
  // Starts without records and takes over those of `mapped`. Both `mapped` and the file are gone
  // when the inner scope ends, so the bytes read after it depend on `moved` alone.
  RecordMapping moved;
  {
    const RecordFile file(dir / "A.DB", kLength);
    RecordMapping mapped = file.MapRecords();
    moved = std::move(mapped);
  }
  EXPECT_EQ(std::string(moved.records().begin(), moved.records().end()), "0123456789abcdefghij");
}

TEST(RecordFile, ScansOfAnUnchangedFileShareOneMappingUntilTheFileIsWritten) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghij");
  RecordFile file(dir / "A.DB", kLength);
  const RecordMapping first = file.MapRecords();
  // `first` is still held, so a separate second mapping would have to lie at another address.
  // Equal addresses therefore prove sharing.
  EXPECT_EQ(file.MapRecords().records().data(), first.records().data()) << "the pages mapped";

  // Written in place, and then longer: each time the scan after it gets a mapping of its own
  // (the first one is still held, so its address cannot come back).
  file.Write(1, std::string("ABCDEFGHIJ"));
  const RecordMapping written = file.MapRecords();
  EXPECT_NE(written.records().data(), first.records().data());
  // Appends at byte 20, so the file grows from 20 to 30 bytes and the next mapping has to cover
  // three records.
  file.WriteRecords(3, std::string("KLMNOPQRST"));
  const RecordMapping longer = file.MapRecords();
  EXPECT_EQ(std::string(longer.records().begin(), longer.records().end()),
            "ABCDEFGHIJabcdefghijKLMNOPQRST");
  // `first` was taken before record 1 was overwritten, yet it shows the new bytes. Its length
  // stays at 20 bytes, so the appended record is not in it.
  EXPECT_EQ(std::string(first.records().begin(), first.records().end()), "ABCDEFGHIJabcdefghij")
      << "an older mapping still shows the file's pages";
}

TEST(RecordFile, FileTheSystemCannotMapIsAFileFailure) {
  // An attribute file of /sys has a length but cannot be mapped.
  const std::string path = "/sys/kernel/uevent_seqnum";
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << path << " is missing";
  const RecordFile file(path, kLength, Access::kReadOnly);
  // Without a whole record the mapping would be expected to be empty rather than to fail, and the
  // failure below would have no cause.
  ASSERT_GT(file.Count(), 0u);
  const Failure failure = FailureOf([&] { file.MapRecords(); });
  EXPECT_EQ(failure.kind(), FailureKind::kFile);
  EXPECT_EQ(failure.name(), path);
  EXPECT_EQ(failure.reason(), "Kann nicht in den Speicher abgebildet werden");
}

TEST(RecordFile, WriteRecordsLandsAtItsOffset) {
  TempDir dir;
  WriteBytes(dir / "A.DB", "0123456789abcdefghijKLMN");
  {
    RecordFile file(dir / "A.DB", kLength);
    // Twenty bytes from offset 10 replace record 2 and the partial tail, and end the file at 30
    // bytes.
    file.WriteRecords(2, std::string("BBBBBBBBBBCCCCCCCCCC"));
    // An empty block is a valid request for zero records and must leave record 1 as it was.
    file.WriteRecords(1, std::string());
    EXPECT_EQ(file.Count(), 3u);
  }
  EXPECT_EQ(ReadBytes(dir / "A.DB"), "0123456789BBBBBBBBBBCCCCCCCCCC");
}

// The writes and flushes a record file asks of the system, in their order, while it lives.
class WritesAndFlushes {
 public:
  // The log is static and outlives each observer, so it is cleared here; otherwise the calls of
  // the case before would be counted again.
  WritesAndFlushes() {
    calls().clear();
    // The replacements note the call and then pass it on, so the file really changes and its bytes
    // can be compared as well. They capture nothing and reach the log through the static calls().
    systemCalls.pwrite = [](int fd, const void* bytes, std::size_t count, off_t offset) {
      calls().push_back("pwrite");
      return RealSystemCalls().pwrite(fd, bytes, count, offset);
    };
    systemCalls.fdatasync = [](int fd) {
      calls().push_back("fdatasync");
      return RealSystemCalls().fdatasync(fd);
    };
    systemCalls.fsync = [](int fd) {
      calls().push_back("fsync");
      return RealSystemCalls().fsync(fd);
    };
  }
  // Puts back the whole table, not just the three entries set above, so any other replacement
  // active at that moment ends too.
  ~WritesAndFlushes() { systemCalls = RealSystemCalls(); }
  // A copy's destructor would restore the table while the other observer is still meant to be
  // recording.
  WritesAndFlushes(const WritesAndFlushes&) = delete;
  WritesAndFlushes& operator=(const WritesAndFlushes&) = delete;

  static std::vector<std::string>& calls() {
    static std::vector<std::string> made;
    return made;
  }
};

// The lock belongs to the open file: a second open file of the same file, in this process too,
// cannot take a conflicting one, readers share theirs, and closing the holder frees it.
TEST(RecordFile, LocksConflictBetweenOpenFilesUntilTheHolderCloses) {
  const struct {
    Access first, second;
    // Only two read-only files can hold their locks together; one writer on either side is enough
    // for a conflict.
    bool second_locks;
  } cases[] = {
      {Access::kReadWrite, Access::kReadWrite, false},
      {Access::kReadWrite, Access::kReadOnly, false},
      {Access::kReadOnly, Access::kReadWrite, false},
      {Access::kReadOnly, Access::kReadOnly, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "NEU.DB", "");
    // Held in an optional so that reset() can close the holder at a chosen moment while `second`
    // stays open.
    std::optional<RecordFile> first(std::in_place, dir / "NEU.DB", kLength, c.first);
    ASSERT_TRUE(first->TryLock());
    // Opening a locked file succeeds; the conflict shows only when a lock is asked for. TryLock
    // then answers false, whereas Lock throws.
    RecordFile second(dir / "NEU.DB", kLength, c.second);
    EXPECT_EQ(second.TryLock(), c.second_locks);
    if (!c.second_locks) {
      const Failure failure = FailureOf([&] { second.Lock(); });
      EXPECT_EQ(failure.kind(), FailureKind::kInUse);
      EXPECT_EQ(failure.name(), dir / "NEU.DB");
      EXPECT_EQ(failure.reason(), "Wird gerade von einem anderen Programm benutzt");
    }
    // Replacing the file would take it from a reader as much as from a writer.
    EXPECT_EQ(FailureOf([&] { RefuseIfInUse(dir / "NEU.DB"); }).kind(), FailureKind::kInUse);
    first.reset();
    // Where `second` was refused, this is its first lock. In the case of two readers it already
    // holds one, and asking again must still succeed.
    EXPECT_TRUE(second.TryLock());
  }
}

// A file system that keeps no locks opens the file unlocked rather than refusing it; another
// error of the system is a failure of the file.
TEST(RecordFile, AFileSystemWithoutLocksLeavesTheFileUnlocked) {
  // Static so that the fcntl replacement below can read it without a capture.
  static int error = 0;
  const struct {
    int error;
    // EAGAIN and EACCES are the two codes for a lock held elsewhere, so the answer is false.
    // ENOLCK and EINVAL answer true although no lock was taken: the caller may go on. EIO fits
    // neither group and is thrown.
    std::optional<bool> locked;  // nothing: a Failure (kFile)
  } cases[] = {
      {EAGAIN, false}, {EACCES, false}, {ENOLCK, true}, {EINVAL, true}, {EIO, std::nullopt},
  };
  TempDir dir;
  RecordFile file(dir / "NEU.DB", kLength);
  for (const auto& c : cases) {
    error = c.error;
    // Installed after the file is open, so the simulated error meets only the lock request.
    systemCalls.fcntl = [](int, int, struct flock*) {
      errno = error;
      return -1;
    };
    if (c.locked) {
      EXPECT_EQ(file.TryLock(), *c.locked) << c.error;
    } else {
      EXPECT_EQ(FailureOf([&] { file.TryLock(); }).kind(), FailureKind::kFile) << c.error;
    }
    systemCalls = RealSystemCalls();
  }
}

// A record written in place or appended is on the disk when the write returns, so that what
// the program then reports saved outlives a power cut; a work file is flushed once, at its end.
TEST(RecordFile, EachWriteIsFlushedToTheDiskBeforeItReturns) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* what;
    Durability durability;
    std::function<void(RecordFile&)> write;
    // The exact sequence is compared, so a block of two records must cost one pwrite and one
    // fdatasync: the flush belongs to the call, not to each record.
    Calls calls;
    std::string bytes;  // the file afterwards
  } cases[] = {
      {"a record overwritten",
       Durability::kEachWrite,
       [](RecordFile& file) { file.Write(1, std::string(kLength, 'x')); },
       {"pwrite", "fdatasync"},
       "xxxxxxxxxxBBBBBBBBBB"},
      {"a record appended",
       Durability::kEachWrite,
       [](RecordFile& file) { file.Write(3, std::string(kLength, 'x')); },
       {"pwrite", "fdatasync"},
       "AAAAAAAAAABBBBBBBBBBxxxxxxxxxx"},
      {"records overwritten and appended",
       Durability::kEachWrite,
       [](RecordFile& file) { file.WriteRecords(2, std::string(2 * kLength, 'x')); },
       {"pwrite", "fdatasync"},
       "AAAAAAAAAAxxxxxxxxxxxxxxxxxxxx"},
      {"nothing written",
       Durability::kEachWrite,
       [](RecordFile& file) { file.WriteRecords(1, std::string()); },
       {},
       "AAAAAAAAAABBBBBBBBBB"},
      {"a work file",
       Durability::kAtFlush,
       [](RecordFile& file) {
         // Under kAtFlush neither the append at byte 20 nor the overwrite at byte 0 flushes
         // anything; the one fsync comes from Flush.
         file.Write(3, std::string(kLength, 'x'));
         file.WriteRecords(1, std::string(kLength, 'y'));
         file.Flush();
       },
       {"pwrite", "pwrite", "fsync"},
       "yyyyyyyyyyBBBBBBBBBBxxxxxxxxxx"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "A.DB", "AAAAAAAAAABBBBBBBBBB");
    {
      RecordFile file(dir / "A.DB", kLength, Access::kReadWrite, c.durability);
      // Declared after the file, so it starts once the file is open and is destroyed before the
      // file closes. Calls made by opening or closing therefore stay out of the log.
      const WritesAndFlushes observed;
      c.write(file);
      EXPECT_EQ(WritesAndFlushes::calls(), c.calls) << c.what;
    }
    EXPECT_EQ(ReadBytes(dir / "A.DB"), c.bytes) << c.what;
  }
}

TEST(RecordFile, BlocksOfPartRecordsAndRecordZeroAreRefused) {
  TempDir dir;
  RecordFile file(dir / "A.DB", kLength);
  // Thirteen bytes are one record and three bytes over. A size that does not fit throws
  // std::invalid_argument, while a bad record number is a Failure of kind kIndex.
  std::string part(kLength + 3, 'x');
  EXPECT_THROW(file.ReadRecords(1, part), std::invalid_argument);
  EXPECT_THROW(file.WriteRecords(1, part), std::invalid_argument);
  // A fitting size, so that record number zero is the only possible cause of the failure.
  std::string two(2 * kLength, 'x');
  EXPECT_EQ(FailureOf([&] { file.ReadRecords(0, two); }).kind(), FailureKind::kIndex);
  EXPECT_EQ(FailureOf([&] { file.WriteRecords(0, two); }).kind(), FailureKind::kIndex);
  // The refused writes must not have put down even a part of their bytes; the file is still as
  // empty as when it was created.
  EXPECT_EQ(file.Length(), 0u);
}

TEST(RecordFile, RecordZeroAndWrongBufferAreRefused) {
  TempDir dir;
  RecordFile file(dir / "A.DB", kLength);
  std::array<char, kLength> record{};
  EXPECT_EQ(FailureOf([&] { file.Read(0, record); }).kind(), FailureKind::kIndex);
  EXPECT_EQ(FailureOf([&] { file.Write(0, record); }).kind(), FailureKind::kIndex);
  // One byte too long: Write takes exactly one record and does not cut a longer buffer down.
  std::array<char, kLength + 1> wrong{};
  EXPECT_THROW(file.Write(1, wrong), std::invalid_argument);
  EXPECT_EQ(file.Length(), 0u);
}

TEST(RecordFile, ReadOnlyNeverCreatesAFile) {
  TempDir dir;
  const Failure failure =
      FailureOf([&] { RecordFile file(dir / "FEHLT.DB", kLength, Access::kReadOnly); });
  EXPECT_EQ(failure.kind(), FailureKind::kFile);
  EXPECT_EQ(failure.name(), dir / "FEHLT.DB");
  EXPECT_EQ(failure.reason(), "Datei nicht gefunden");
  // The failed open must leave nothing behind, unlike a read-write open, which creates the missing
  // file.
  EXPECT_TRUE(dir.Names().empty());
}

TEST(RecordFile, FailuresNameTheFileAndTheReason) {
  TempDir dir;
  std::filesystem::create_directory(dir / "ORDNER.DB");
  const struct {
    std::string path;
    Access access;
    // The last case shows the limit of creating: read-write access makes a missing file but not
    // its missing directory.
    std::string reason;
  } cases[] = {
      {dir / "ORDNER.DB", Access::kReadWrite, "Ist ein Verzeichnis"},
      {dir / "ORDNER.DB", Access::kReadOnly, "Ist ein Verzeichnis"},
      {dir / "FEHLT/A.DB", Access::kReadWrite, "Datei nicht gefunden"},
  };
  for (const auto& c : cases) {
    const Failure failure = FailureOf([&] { RecordFile file(c.path, kLength, c.access); });
    EXPECT_EQ(failure.kind(), FailureKind::kFile) << c.path;
    EXPECT_EQ(failure.name(), c.path);
    EXPECT_EQ(failure.reason(), c.reason) << c.path;
  }
}

// The program holds its paths in CP437; on disk the file has the UTF-8 name.
TEST(RecordFile, ACp437PathOpensTheFileOfTheUtf8Name) {
  const struct {
    Access access;
    std::optional<std::string> before;  // the file on disk before, or none
    std::uint64_t count;                // records once record 1 is written (read-only: as found)
    std::string after;
  } cases[] = {
      {Access::kReadWrite, std::nullopt, 1, "neuer Satz"},
      {Access::kReadWrite, "0123456789abcdefghij", 2, "neuer Satzabcdefghij"},
      {Access::kReadOnly, "0123456789abcdefghij", 2, "0123456789abcdefghij"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::create_directory(dir / "Mädchen");
    const std::string utf8 = dir / "Mädchen/Größe-Übel.DB";
    // The same name in the program's encoding: the _cp suffix turns the literal into CP437, where
    // each umlaut is one byte instead of the two of UTF-8.
    const std::string cp437 = dir.path() + "/" + "Mädchen/Größe-Übel.DB"_cp;
    if (c.before)
      WriteBytes(utf8, *c.before);
    {
      RecordFile file(cp437, kLength, c.access);
      if (c.access == Access::kReadWrite)
        file.Write(1, std::string("neuer Satz"));
      EXPECT_EQ(file.path(), cp437);
      // Writing record 1 takes the new file from 0 to 1 record, but only overwrites in the file of
      // 20 bytes, which keeps its 2.
      EXPECT_EQ(file.Count(), c.count);
    }
    EXPECT_EQ(ReadBytes(utf8), c.after);
    // Had the CP437 bytes been used on disk unconverted, an entry under a second spelling could
    // appear beside the directory.
    EXPECT_EQ(dir.Names(), std::set<std::string>{"Mädchen"});
  }
}

TEST(RecordFile, AFailureNamesTheFileByItsCp437Path) {
  TempDir dir;
  const std::string cp437 = dir.path() + "/" + "Jürgen/Größe.DB"_cp;
  const Failure failure = FailureOf([&] { RecordFile file(cp437, kLength, Access::kReadOnly); });
  // The name comes back in the encoding the caller passed, not in the converted form used on disk.
  EXPECT_EQ(failure.name(), cp437);
  EXPECT_EQ(failure.reason(), "Datei nicht gefunden");
}

TEST(RecordFile, FullDiskIsAFileFailureWithItsReason) {
  // This device opens normally and refuses every write with ENOSPC, so the failure comes from
  // Write and not from the constructor.
  RecordFile file("/dev/full", kLength);
  const Failure failure = FailureOf([&] { file.Write(1, std::string(kLength, 'x')); });
  EXPECT_EQ(failure.kind(), FailureKind::kFile);
  EXPECT_EQ(failure.name(), "/dev/full");
  EXPECT_EQ(failure.reason(), ReasonFor(ENOSPC));
}

TEST(RecordFile, MovedFileKeepsItsDescriptor) {
  TempDir dir;
  RecordFile first(dir / "A.DB", kLength);
  // Both objects are destroyed at the end of the test, so ownership of the descriptor has to pass
  // to `second` completely. The write and the path below are checked through `second` only.
  RecordFile second = std::move(first);
  second.Write(1, std::string(kLength, 'm'));
  EXPECT_EQ(second.Count(), 1u);
  EXPECT_EQ(second.path(), dir / "A.DB");
}

}  // namespace
}  // namespace rf::platform
