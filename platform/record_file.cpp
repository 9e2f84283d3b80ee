// Random-access record files over POSIX descriptors.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "platform/failure.h"
#include "platform/system_calls.h"
#include "platform/system_path.h"

namespace rf::platform {

namespace {

// ENODEV is mmap's own: the file system holds files it cannot map.
std::string MappingReason(int error) {
  const std::string refused = "Kann nicht in den Speicher abgebildet werden";
  return error == ENODEV ? refused : refused + ": " + ReasonFor(error);
}

}  // namespace

RecordMapping::Region::~Region() {
  ::munmap(const_cast<char*>(bytes.data()), bytes.size());
}

RecordFile::RecordFile(std::string path, std::size_t record_length, Access access,
                       Durability durability)
    : path_(std::move(path)),
      record_length_(record_length),
      access_(access),
      durability_(durability) {
  if (record_length_ == 0)
    throw std::invalid_argument("record length 0");
  // A pipe opened only to read would wait for a writer; it holds no whole record either way.
  const int flags = access == Access::kReadOnly ? O_RDONLY | O_NONBLOCK : O_RDWR | O_CREAT;
  fd_ = systemCalls.open(SystemPath(path_).c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0)
    FailFile(path_, errno);
  struct stat st {};
  // Opening a directory read-only succeeds; reading it would fail later with a vaguer reason.
  const int error = ::fstat(fd_, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error != 0) {
    systemCalls.close(fd_);
    fd_ = -1;
    FailFile(path_, error);
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0)
    systemCalls.close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      record_length_(other.record_length_),
      access_(other.access_),
      durability_(other.durability_),
      fd_(std::exchange(other.fd_, -1)),
      mapped_(std::move(other.mapped_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      systemCalls.close(fd_);
    path_ = std::move(other.path_);
    record_length_ = other.record_length_;
    access_ = other.access_;
    durability_ = other.durability_;
    fd_ = std::exchange(other.fd_, -1);
    mapped_ = std::move(other.mapped_);
  }
  return *this;
}

namespace {

// 0 when the open file `fd` now holds a lock of `type` on the whole file, or when its file
// system keeps no locks; EAGAIN when another open file holds a conflicting one; else errno.
struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  return lock;
}

int LockWhole(int fd, short type) {
  // An open file description's lock, not a process's: closing another descriptor of the same
  // file (a copy, a flush by name) would drop a process's lock without a word.
  struct flock lock = WholeFile(type);
  if (systemCalls.fcntl(fd, F_OFD_SETLK, &lock) == 0)
    return 0;
  switch (errno) {
    case EAGAIN:
    case EACCES:
      return EAGAIN;
    case ENOLCK:  // a network file system without a lock service
    case EINVAL:  // a file system, or a kernel, without these locks
    case EOPNOTSUPP:
      return 0;
    default:
      return errno;
  }
}

[[noreturn]] void FailInUse(const std::string& path) {
  throw Failure(FailureKind::kInUse, path, "Wird gerade von einem anderen Programm benutzt");
}

}  // namespace

bool RecordFile::TryLock() {
  const int result = LockWhole(fd_, access_ == Access::kReadOnly ? F_RDLCK : F_WRLCK);
  if (result != 0 && result != EAGAIN)
    FailFile(path_, result);
  return result == 0;
}

void RecordFile::Lock() {
  if (!TryLock())
    FailInUse(path_);
}

void RefuseIfInUse(const std::string& path) {
  // Only asks whether a writer's lock could be taken, so that a reader's lock counts too and
  // looking needs no right to write. A file that cannot be opened fails where it is used. A
  // pipe would wait for a writer to open it.
  const int fd = systemCalls.open(SystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0)
    return;
  struct flock lock = WholeFile(F_WRLCK);
  const bool held = systemCalls.fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  systemCalls.close(fd);
  if (held)
    FailInUse(path);
}

void RecordFile::Renamed(std::string path, Durability durability) {
  path_ = std::move(path);
  durability_ = durability;
}

bool RecordFile::LiesAt(const std::string& path) const {
  struct stat named {};
  struct stat opened {};
  return ::lstat(SystemPath(path).c_str(), &named) == 0 && ::fstat(fd_, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

std::uint64_t RecordFile::Length() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0)
    FailFile(path_, errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t RecordFile::Count() const {
  return Length() / record_length_;
}

namespace {

// The byte offset of records first .. first + count - 1, refused when first is 0 or the end of
// the run would not fit a file offset.
off_t OffsetOf(const std::string& path, std::uint64_t first, std::uint64_t count,
               std::size_t record_length) {
  const auto limit = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
  const std::uint64_t records = limit / record_length;
  if (first == 0 || first > records || count > records - (first - 1)) {
    throw Failure(FailureKind::kIndex, path,
                  "Satznummer " + std::to_string(first) + " außerhalb der Datei"_cp);
  }
  return static_cast<off_t>((first - 1) * record_length);
}

// The number of whole records in `bytes` bytes; a part of a record is a caller's mistake.
std::uint64_t RecordsIn(std::size_t bytes, std::size_t record_length) {
  if (bytes % record_length != 0)
    throw std::invalid_argument("record buffer of wrong size");
  return bytes / record_length;
}

}  // namespace

void RecordFile::Read(std::uint64_t n, std::span<char> out) const {
  if (out.size() != record_length_)
    throw std::invalid_argument("record buffer of wrong size");
  ReadRecords(n, out);
}

void RecordFile::Write(std::uint64_t n, std::span<const char> record) {
  if (record.size() != record_length_)
    throw std::invalid_argument("record buffer of wrong size");
  WriteRecords(n, record);
}

void RecordFile::ReadRecords(std::uint64_t first, std::span<char> out) const {
  const off_t offset =
      OffsetOf(path_, first, RecordsIn(out.size(), record_length_), record_length_);
  const std::size_t done = ReadBytes(offset, out);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), '\0');
}

void RecordFile::WriteRecords(std::uint64_t first, std::span<const char> records) {
  // The file is no longer the one mapped: the next scan maps it anew.
  mapped_.reset();
  const off_t offset =
      OffsetOf(path_, first, RecordsIn(records.size(), record_length_), record_length_);
  // A write that fails midway must not leave part of a record behind: the bytes it overwrote
  // are put back and the file is cut to its old end, so it holds the records it held before.
  const auto length = static_cast<off_t>(Length());
  std::vector<char> overwritten;
  if (offset < length) {
    overwritten.resize(static_cast<std::size_t>(
        std::min<off_t>(length - offset, static_cast<off_t>(records.size()))));
    ReadBytes(offset, overwritten);
  }
  std::size_t done = 0;
  while (done < records.size()) {
    const ssize_t put = systemCalls.pwrite(fd_, records.data() + done, records.size() - done,
                                           offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno;
      PutBack(offset, length, overwritten);
      FailFile(path_, error);
    }
    done += static_cast<std::size_t>(put);
  }
  // fdatasync also puts the new length of an append on the disk. A flush that fails leaves
  // the records unsaved, so it is a failed write.
  if (durability_ == Durability::kEachWrite && !records.empty() &&
      systemCalls.fdatasync(fd_) != 0) {
    const int error = errno;
    PutBack(offset, length, overwritten);
    FailFile(path_, error);
  }
}

std::size_t RecordFile::ReadBytes(off_t offset, std::span<char> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = systemCalls.pread(fd_, out.data() + done, out.size() - done,
                                          offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      FailFile(path_, errno);
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Only an attempt: the disk has just failed, and a second failure leaves nothing more to do.
void RecordFile::PutBack(off_t offset, off_t length, std::span<const char> overwritten) noexcept {
  std::size_t done = 0;
  while (done < overwritten.size()) {
    const ssize_t put =
        systemCalls.pwrite(fd_, overwritten.data() + done, overwritten.size() - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      break;
    done += static_cast<std::size_t>(put);
  }
  systemCalls.ftruncate(fd_, length);
}

void RecordFile::Flush() {
  if (systemCalls.fsync(fd_) != 0)
    FailFile(path_, errno);
}

RecordMapping RecordFile::MapRecords() const {
  const std::uint64_t bytes = Count() * record_length_;
  if (bytes == 0)
    return {};  // mmap refuses a length of 0
  if constexpr (sizeof(std::size_t) < sizeof(std::uint64_t)) {
    if (bytes > std::numeric_limits<std::size_t>::max())
      throw Failure(FailureKind::kFile, path_, MappingReason(ENOMEM));
  }
  const auto size = static_cast<std::size_t>(bytes);
  // A file that another program lengthened or shortened meanwhile is mapped anew as well.
  if (mapped_ && mapped_->bytes.size() == size)
    return RecordMapping(mapped_);
  mapped_.reset();
  void* at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd_, 0);
  if (at == MAP_FAILED)
    throw Failure(FailureKind::kFile, path_, MappingReason(errno));
  // Only advice: a system that ignores it reads the same bytes, more slowly.
  ::madvise(at, size, MADV_SEQUENTIAL);
  mapped_ = std::make_shared<const RecordMapping::Region>(static_cast<const char*>(at), size);
  return RecordMapping(mapped_);
}

}  // namespace rf::platform
