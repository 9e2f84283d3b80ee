// A file of fixed-length records with random access: opened for reading and writing, created
// when missing. The path is CP437, like every path the program holds; the file on disk has its
// UTF-8 name (system_path.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace rf::platform {

// kReadWrite creates a missing file, as the catalogue's databases are; kReadOnly never creates
// and never changes a byte (rfconv's old database).
enum class Access { kReadWrite, kReadOnly };

// kEachWrite: every write is on the disk (fdatasync) before it returns, so that a record the
// program reports saved outlives a power cut. kAtFlush: a file written whole and flushed once
// (Flush) before it is renamed into place, where a flush per write would only cost time.
enum class Durability { kEachWrite, kAtFlush };

// A read-only mapping of a record file's whole records into memory, for a scan over the file
// that reads each record where it lies instead of copying every page out of the system's
// cache. It shows the file that was open when it was made: after a rename puts another file
// under that name it still shows the old one, and reading past the end of a file that another
// program shortens meanwhile is a fault, not zero bytes. So a mapping lives for one scan. The
// scans of one unchanged file share one mapping of it (RecordFile::MapRecords).
class RecordMapping {
 public:
  RecordMapping() = default;  // maps nothing
  RecordMapping(RecordMapping&&) noexcept = default;
  RecordMapping& operator=(RecordMapping&&) noexcept = default;
  RecordMapping(const RecordMapping&) = delete;
  RecordMapping& operator=(const RecordMapping&) = delete;

  // The whole records as they lie in the file, record n at (n - 1) * record_length; an
  // incomplete last record is not part of it.
  std::span<const char> records() const {
    return region_ ? region_->bytes : std::span<const char>();
  }

 private:
  friend class RecordFile;
  // The pages mapped, unmapped when the last mapping and the file have let them go.
  struct Region {
    std::span<const char> bytes;
    Region(const char* data, std::size_t size) : bytes(data, size) {}
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
  };
  explicit RecordMapping(std::shared_ptr<const Region> region) : region_(std::move(region)) {}

  std::shared_ptr<const Region> region_;
};

class RecordFile {
 public:
  // Opens `path` for reading and writing, creating it empty when missing; with kReadOnly a
  // missing file is a Failure. A directory is a Failure too. Throws Failure.
  RecordFile(std::string path, std::size_t record_length, Access access = Access::kReadWrite,
             Durability durability = Durability::kEachWrite);
  ~RecordFile();
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& path() const { return path_; }
  // Whether `path` is a name of this open file itself, not a link to it.
  bool LiesAt(const std::string& path) const;

  // Marks the file in use by this open file, with a lock on the whole file: a write lock with
  // kReadWrite, a read lock with kReadOnly. It lasts until the file is closed, and the system
  // drops it when the process ends, so a crash leaves no lock behind. The lock belongs to this
  // open file, not to the process: another RecordFile on the same file conflicts with it, in
  // this process too. False when another open file holds a conflicting lock; a file system that
  // keeps no locks leaves the file unlocked and returns true. Throws Failure on other errors.
  bool TryLock();
  // TryLock, with a Failure (kInUse) naming the file when another open file holds it.
  void Lock();

  // The file now lies under `path` (renamed into place by someone) and is written as
  // `durability` says from now on.
  void Renamed(std::string path, Durability durability);
  std::size_t record_length() const { return record_length_; }

  // Length of the file in bytes.
  std::uint64_t Length() const;
  // Whole records in the file; an incomplete last record is not counted.
  std::uint64_t Count() const;
  // Record n (from 1) into `out` (record_length bytes); bytes beyond the end read as zero.
  // n = 0 is a Failure (kIndex); `out` of another size is std::invalid_argument.
  void Read(std::uint64_t n, std::span<char> out) const;
  // Writes record n (from 1) at (n - 1) * record_length, as WriteRecords writes. n = 0 is a
  // Failure (kIndex).
  void Write(std::uint64_t n, std::span<const char> record);

  // The records first, first + 1, ... into `out` (a whole number of records), in one system
  // call where the system allows: what a loop over the whole file reads instead of one call
  // per record. Beyond the end the bytes read as zero, as with Read. first = 0 is a Failure
  // (kIndex); `out` not a whole number of records is std::invalid_argument.
  void ReadRecords(std::uint64_t first, std::span<char> out) const;
  // Writes the records of `records` (a whole number of them) from record `first` on; with
  // kEachWrite they are on the disk when it returns. When the write or its flush fails, the
  // file is put back as it was as far as the system lets it: the bytes it overwrote are written
  // again and what it appended is cut off.
  void WriteRecords(std::uint64_t first, std::span<const char> records);
  // Forces written data to the disk.
  void Flush();

  // The file's whole records mapped read-only, to be read from the first to the last (the
  // system reads ahead). A file without a whole record maps nothing. Throws Failure (kFile)
  // when the system cannot map the file. The file keeps its last mapping for the next call
  // until it writes or its length changes, so that scan after scan of an unchanged file finds
  // its pages mapped already. Not to be called from two threads at once.
  RecordMapping MapRecords() const;

 private:
  // The bytes from `offset` into `out` as far as the file goes; returns how many were read.
  std::size_t ReadBytes(off_t offset, std::span<char> out) const;
  void PutBack(off_t offset, off_t length, std::span<const char> overwritten) noexcept;

  std::string path_;
  std::size_t record_length_;
  Access access_;
  Durability durability_;
  int fd_ = -1;
  mutable std::shared_ptr<const RecordMapping::Region> mapped_;  // the last mapping made
};

// Throws Failure (kInUse) when another open file holds a lock on `path` (RecordFile::Lock, a
// reader's or a writer's), before it is replaced under that program. A file that cannot be
// opened is in nobody's use here.
void RefuseIfInUse(const std::string& path);

}  // namespace rf::platform
