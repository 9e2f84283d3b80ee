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

}  // namespace rf::platform
