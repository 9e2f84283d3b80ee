// A directory of its own for every test and benchmark that writes files, so that runs side by
// side (two builds, ctest -j) never meet in the same place.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace rf::testing {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes. Paths are plain strings, as the platform layer takes them.
class TempDir {
 public:
  TempDir();  // aborts when no directory can be made: nothing could run without it
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const;

  // Writes the bytes as the file `name`, making the sub-directories it needs.
  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; empty when it does not exist.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The names directly in the directory or in its sub-directory `name`, to show that nothing
  // stray was left behind.
  std::set<std::string> Names(std::string_view name = "") const;

 private:
  std::string path_;
};

// Makes `directory` the current directory for the object's life and then returns to the one
// before. Declare it after the TempDir it enters, so that it leaves before the directory goes.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& directory);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::string previous_;
};

// The same as TempDir::Write and Read for a whole path.
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);

}  // namespace rf::testing
