// Temporary directories for tests and benchmarks.
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rf::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // Short, so that paths below it still fit the 64-character rooms of the file dialogs.
  std::string pattern = (fs::temp_directory_path() / "rf.XXXXXX").string();
  // mkdtemp writes the name it chose over the X characters in place, so the path is taken from
  // `pattern` only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr)
    std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code does not throw for a failed removal, which in a destructor
  // would end the program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string file = *this / name;
  // For "a/b.txt" this makes the sub-directory "a"; directories that exist already are no error.
  fs::create_directories(fs::path(file).parent_path());
  WriteBytes(file, bytes);
}

std::string TempDir::Read(std::string_view name) const {
  return ReadBytes(*this / name);
}

bool TempDir::Exists(std::string_view name) const {
  return fs::exists(*this / name);
}

std::set<std::string> TempDir::Names(std::string_view name) const {
  std::set<std::string> names;
  // Not recursive: a sub-directory appears by its own name, without its contents. A directory that
  // does not exist throws.
  for (const auto& entry : fs::directory_iterator(name.empty() ? path_ : *this / name)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

CurrentDirectory::CurrentDirectory(const std::string& directory)
    : previous_(fs::current_path().string()) {
  // `previous_` is already stored here. If the change throws, the destructor does not run, and
  // there is nothing to put back.
  fs::current_path(directory);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, since the stream then is in a failed state from
  // the start.
  if (!out)
    throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that could not be opened gives no characters, so a missing file reads like an empty
  // one.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace rf::testing
