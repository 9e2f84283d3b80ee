// Paths between the program's CP437 and the file system's UTF-8.
#include "platform/system_path.h"

#include "common/cp437.h"

namespace rf::platform {

std::string SystemPath(std::string_view cp437) {
  return Cp437ToUtf8(cp437);
}

std::string FromSystemPath(std::string_view utf8) {
  return Utf8ToCp437(utf8);
}

UnusableName::UnusableName(std::string_view name)
    : std::runtime_error(std::string(name) + ": " + std::string(kReason)), name_(name) {}

std::string CommandLinePath(std::string_view utf8) {
  std::string path = FromSystemPath(utf8);
  if (SystemPath(path) != utf8)
    throw UnusableName(utf8);
  return path;
}

}  // namespace rf::platform
