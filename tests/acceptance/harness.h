// Runs the real rfwin as a person would use it: in a directory of its own, with a scenario
// played by the headless display, and hands back what it left behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rf::acceptance {

struct Run {
  int exitStatus = -1;
  std::string trace;   // standard output: the console trace, UTF-8
  std::string errors;  // standard error: the service's and the scenario's complaints
};

// A fresh temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes the bytes as the file `name` (sub-directories are made as needed).
  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; empty when it does not exist.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Starts rfwin with `working_directory` as its current directory and plays `scenario` (the text
// of a scenario file, UTF-8). Waits for it to end.
Run RunRfwin(const std::filesystem::path& working_directory, std::string_view scenario);

}  // namespace rf::acceptance
