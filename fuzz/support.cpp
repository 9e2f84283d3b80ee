// One temporary directory a run: what a reader writes beside its file stays in there too.
#include "fuzz/support.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace rf::fuzz {

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

const std::string& RunDirectory() {
  static const rf::testing::TempDir directory;
  return directory.path();
}

std::string InputFile(std::string_view name, std::string_view bytes) {
  std::string path = RunDirectory() + "/" + std::string(name);
  rf::testing::WriteBytes(path, bytes);
  return path;
}

void Require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

}  // namespace rf::fuzz
