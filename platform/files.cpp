// Text files with CR LF lines and the whole-file operations, over POSIX calls. Paths are CP437
// everywhere here except in the call itself (system_path.h).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

#include "platform/failure.h"
#include "platform/system_calls.h"
#include "platform/system_path.h"

namespace rf::platform {

namespace {

// Owns a descriptor so that every early exit closes it.
class Descriptor {
 public:
  Descriptor(const std::string& path, int flags) : path_(path) {
    fd_ = systemCalls.open(SystemPath(path).c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0)
      FailFile(path, errno);
  }
  ~Descriptor() {
    if (fd_ >= 0)
      systemCalls.close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t put = systemCalls.write(fd_, bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR)
          continue;
        FailFile(path_, errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
  }
  std::string ReadAll() {
    std::string bytes;
    char chunk[65536];
    for (;;) {
      const ssize_t got = systemCalls.read(fd_, chunk, sizeof chunk);
      if (got < 0) {
        if (errno == EINTR)
          continue;
        FailFile(path_, errno);
      }
      if (got == 0)
        return bytes;
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
  }
  // Appends the bytes; when that fails, cuts off what part of them went in, so the file holds
  // what it held before.
  void AppendAll(std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
      FailFile(path_, errno);
    try {
      WriteAll(bytes);
    } catch (const Failure&) {
      systemCalls.ftruncate(fd_, st.st_size);
      throw;
    }
  }
  void Sync() {
    if (systemCalls.fsync(fd_) != 0)
      FailFile(path_, errno);
  }
  // Closing reports the late write errors of some file systems, so it is checked.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (systemCalls.close(fd) != 0)
      FailFile(path_, errno);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

std::string WithLineEnds(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines)
    bytes.append(line).append("\r\n");
  return bytes;
}

// A rename is durable only once the directory that holds the new name is on the disk.
void SyncDirectoryOf(const std::string& path) {
  const std::string directory = DirectoryOf(path);
  const std::string name = directory.empty() ? "." : SystemPath(directory);
  const int fd = systemCalls.open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0)
    return;  // some file systems do not let a directory be opened; the rename stands
  systemCalls.fsync(fd);
  systemCalls.close(fd);
}

void RenameOver(const std::string& from, const std::string& to) {
  if (systemCalls.rename(SystemPath(from).c_str(), SystemPath(to).c_str()) != 0)
    FailFile(to, errno);
  SyncDirectoryOf(to);
}

}  // namespace

std::string ReadFile(const std::string& path) {
  Descriptor file(path, O_RDONLY);
  return file.ReadAll();
}

std::vector<std::string> ReadLines(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n')
      continue;
    lines.emplace_back(bytes, start, i - start);
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < bytes.size())
    lines.emplace_back(bytes, start);
  return lines;
}

std::string CreateTemporaryFile(const std::string& beside) {
  std::string name = SystemPath(beside).append(kTemporaryMark).append("XXXXXX");
  const int fd = systemCalls.mkstemp(name.data());
  if (fd < 0)
    FailFile(beside, errno);
  // mkstemp makes the file private; the files it stands in for are made with the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  systemCalls.close(fd);
  return FromSystemPath(name);
}

namespace {

// A kill while a file was being replaced leaves its temporary beside it: the target's name,
// kTemporaryMark and the six letters or digits of CreateTemporaryFile. Nothing reads one, but a
// database's is a database, whole or in part, and they pile up a crash each; once the target is
// whole again they only fill the disk. One that cannot be listed or removed harms nothing, so it
// fails nothing.
void RemoveLeftTemporaries(const std::string& target) {
  const std::string prefix = NameOf(target).append(kTemporaryMark);
  const std::string directory = DirectoryOf(target);
  std::vector<DirectoryEntry> entries;
  try {
    entries = ListDirectory(directory.empty() ? "." : directory);
  } catch (const Failure&) {
    return;
  }
  for (const DirectoryEntry& entry : entries) {
    const std::string& name = entry.name;
    if (!entry.regular || !entry.reachable || name.size() != prefix.size() + 6 ||
        !name.starts_with(prefix) ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; })) {
      continue;
    }
    try {
      RemoveFile(directory.empty() ? name : JoinPath(directory, name));
    } catch (const Failure&) {
    }
  }
}

}  // namespace

PendingFile::PendingFile(const std::string& target)
    : target_(target), path_(CreateTemporaryFile(target)) {}

PendingFile::~PendingFile() {
  if (!placed_)
    systemCalls.unlink(SystemPath(path_).c_str());
}

void PendingFile::PutInPlace() {
  Write([this](const std::string& path) { ReplaceFile(path, target_); });
  placed_ = true;
  RemoveLeftTemporaries(target_);
}

void PendingFile::Rethrow(const Failure& failure) const {
  if (failure.name() == path_)
    throw Failure(failure.kind(), target_, failure.reason());
  throw failure;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  PendingFile pending(path);
  pending.Write([bytes](const std::string& temporary) {
    Descriptor file(temporary, O_WRONLY | O_TRUNC);
    file.WriteAll(bytes);
    file.Sync();  // a late write error shows on this descriptor only
    file.Close();
  });
  pending.PutInPlace();
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  WriteFileAtomically(path, WithLineEnds(lines));
}

void AppendLines(const std::string& path, const std::vector<std::string>& lines) {
  Descriptor file(path, O_WRONLY | O_APPEND | O_CREAT);
  file.AppendAll(WithLineEnds(lines));
  file.Close();
}

void TouchFile(const std::string& path) {
  Descriptor file(path, O_WRONLY | O_APPEND | O_CREAT);
  file.Close();
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(SystemPath(path).c_str(), &st) == 0;
}

std::optional<std::uint64_t> FileLength(const std::string& path) {
  struct stat st {};
  if (::stat(SystemPath(path).c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return std::nullopt;
    FailFile(path, errno);
  }
  return static_cast<std::uint64_t>(st.st_size);
}

void RemoveFile(const std::string& path) {
  if (systemCalls.unlink(SystemPath(path).c_str()) != 0 && errno != ENOENT)
    FailFile(path, errno);
}

void ReplaceFile(const std::string& from, const std::string& to) {
  {
    Descriptor file(from, O_RDONLY);
    file.Sync();
  }
  RenameOver(from, to);
}

void CopyFile(const std::string& from, const std::string& to) {
  WriteFileAtomically(to, ReadFile(from));
}

std::string CurrentDirectory() {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr)
    FailFile(".", errno);
  buffer.resize(buffer.find('\0'));
  return FromSystemPath(buffer);
}

void ChangeDirectory(const std::string& path) {
  if (::chdir(SystemPath(path).c_str()) != 0)
    FailFile(path, errno);
}

std::vector<DirectoryEntry> ListDirectory(const std::string& path) {
  const std::string system_path = SystemPath(path);
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(system_path.c_str()), ::closedir);
  if (!directory)
    FailFile(path, errno);
  std::vector<DirectoryEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0)
        FailFile(path, errno);
      return entries;
    }
    const std::string_view system_name = entry->d_name;
    if (system_name == "." || system_name == "..")
      continue;
    DirectoryEntry listed;
    listed.name = FromSystemPath(system_name);
    listed.reachable = SystemPath(listed.name) == system_name;
    // The kind of a link is the kind of what it points to, so it is asked of the system.
    struct stat st {};
    if (::stat((system_path + "/").append(system_name).c_str(), &st) == 0) {
      listed.directory = S_ISDIR(st.st_mode);
      listed.regular = S_ISREG(st.st_mode);
    }
    entries.push_back(std::move(listed));
  }
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(SystemPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(SystemPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ProgramPath() {
  std::string buffer(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length < 0)
    FailFile("/proc/self/exe", errno);
  buffer.resize(static_cast<std::size_t>(length));
  return FromSystemPath(buffer);
}

std::string DirectoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos)
    return "";
  if (slash == 0)
    return "/";
  return std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty())
    return std::string(name);
  std::string out(directory);
  if (out.back() != '/')
    out += '/';
  return out.append(name);
}

bool IsAbsolute(std::string_view path) {
  return path.starts_with('/');
}

std::string LexicallyNormal(std::string_view path) {
  if (path.empty())
    return "";
  const bool absolute = IsAbsolute(path);
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    if (part.empty() || part == ".")
      continue;
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || !absolute) {
      parts.push_back(part);
    }
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      out += '/';
    out.append(parts[i]);
  }
  return out.empty() ? "." : out;
}

}  // namespace rf::platform
