// Sequential text files and whole-file operations. Text is CP437, and so is every path taken and
// returned here (converted to the system's UTF-8 names at the system call, system_path.h); a
// Failure names the file by that CP437 path. Lines are written with CR LF and, when read, end at
// CR LF, at a lone CR or at a bare LF; a last line without an end counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/failure.h"

namespace rf::platform {

// All lines of the file, without their line ends. Throws Failure when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);

// Replaces the file with these lines, each followed by CR LF, atomically as WriteFileAtomically
// does. Throws Failure.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Appends the lines, each followed by CR LF, creating the file when missing. Throws Failure, and
// a write that fails leaves the file as it was.
void AppendLines(const std::string& path, const std::vector<std::string>& lines);

// The whole file as bytes. Throws Failure.
std::string ReadFile(const std::string& path);

// Replaces the file with these bytes without a moment in which it is incomplete: a temporary
// file beside it is written, flushed to the disk and renamed over it. Throws Failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The temporaries' names: the name of the file they stand in for, this mark and six letters or
// digits. The mark keeps them apart from a person's copies ("SAMMLUNG.DB.backup").
inline constexpr std::string_view kTemporaryMark = ".~";

// Creates a new empty file with a unique name in the directory of `beside` (its name, then
// kTemporaryMark) and returns its path. Throws Failure.
std::string CreateTemporaryFile(const std::string& beside);

// A file in the making beside `target` (made by CreateTemporaryFile), so that the target is
// whole at every moment: PutInPlace renames it over the target as ReplaceFile does; until then
// the object removes it when it goes, and a failure midway leaves only the target as it was.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target);  // throws Failure
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::string& path() const { return path_; }
  // Calls work(path()). A Failure from it that names the temporary names the target instead:
  // the temporary goes with the object, and the person knows the file by the target's name.
  template <typename Work>
  void Write(Work&& work) {
    try {
      std::forward<Work>(work)(path_);
    } catch (const Failure& failure) {
      Rethrow(failure);
    }
  }
  // Throws Failure, naming the target, and the file is still removed with the object. Once the
  // target is in place, the temporaries that killed runs left beside it are removed.
  void PutInPlace();

 private:
  [[noreturn]] void Rethrow(const Failure& failure) const;

  std::string target_;
  std::string path_;
  bool placed_ = false;
};

// Opens the file for appending and closes it: creates it empty when missing.
void TouchFile(const std::string& path);

bool FileExists(const std::string& path);
// Length in bytes, or nullopt when the file does not exist. Throws Failure on other errors.
std::optional<std::uint64_t> FileLength(const std::string& path);

// Removes the file; a missing file is not a failure.
void RemoveFile(const std::string& path);

// Renames `from` to `to`, replacing `to` atomically, after flushing `from` to the disk, so a
// complete file is always at `to`. Throws Failure.
void ReplaceFile(const std::string& from, const std::string& to);

// Copies a file byte for byte; `to` is replaced atomically. Throws Failure.
void CopyFile(const std::string& from, const std::string& to);

// The process's current directory as a CP437 path; a character of its name that CP437 lacks
// comes back as "?". Throws Failure.
std::string CurrentDirectory();
// Makes `path` the current directory. Throws Failure when it cannot be entered.
void ChangeDirectory(const std::string& path);

// One entry of a directory, links followed.
struct DirectoryEntry {
  std::string name;  // CP437
  bool directory = false;
  bool regular = false;  // a plain file
  // False when the system's name has a character CP437 lacks: `name` does not reach the entry.
  bool reachable = true;
};

// The entries of the directory, without "." and "..", in the system's order. Throws Failure when
// the directory cannot be read.
std::vector<DirectoryEntry> ListDirectory(const std::string& path);

// Whether the path names a directory, or a plain file, links followed; false when it names
// nothing or cannot be looked at.
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// The path of the running program, where it was started from. Throws Failure.
std::string ProgramPath();

// The directory part of a path ("" for a bare name) and the name part.
std::string DirectoryOf(std::string_view path);
std::string NameOf(std::string_view path);
// Joins directory and name with one "/".
std::string JoinPath(std::string_view directory, std::string_view name);
bool IsAbsolute(std::string_view path);
// The path with ".", ".." and repeated or trailing slashes folded away by its text alone, as the
// system would walk it if no link were on the way: "/a/./b/../c/" is "/a/c", ".." above the
// root stays at the root, "a/.." is "." and "" stays "".
std::string LexicallyNormal(std::string_view path);

}  // namespace rf::platform
