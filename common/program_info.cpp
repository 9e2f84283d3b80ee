/*
 * Matches a lone argument exactly against two options; the version text is the macro RF_VERSION,
 * fixed at build time.
 */
#include "common/program_info.h"

namespace rf {

std::string_view Version() {
  return RF_VERSION;
}

bool AnswerInfoOption(int argc, const char* const* argv, std::string_view program,
                      std::string_view usage, std::ostream& out) {
  // The count includes argv[0], so 2 guarantees that argv[1] exists.
  if (argc != 2)
    return false;
  const std::string_view option = argv[1];
  if (option == "--help") {
    out << usage;
    // Empty usage also gets a newline.
    if (!usage.ends_with('\n'))
      out << '\n';
    return true;
  }
  if (option == "--version") {
    out << program << ' ' << Version() << '\n';
    return true;
  }
  return false;
}

}  // namespace rf
