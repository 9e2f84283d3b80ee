// The program's paths are CP437 like all its texts; the file system's names are UTF-8. Every path
// crosses between the two here, at the call that hands it to the system or takes it back. A
// system name with a character CP437 lacks comes back with "?" in its place, so that file or
// directory cannot be reached again by the name the program holds.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rf::platform {

// The system's (UTF-8) name of a CP437 path. Every CP437 byte has its character, so
// FromSystemPath gives the same CP437 path back.
std::string SystemPath(std::string_view cp437);

// The CP437 path of a name the system gave (getcwd, mkstemp, the command line); a character
// CP437 lacks becomes "?".
std::string FromSystemPath(std::string_view utf8);

// A name from the command line with a character CP437 lacks: with "?" in its place it would
// name another file, one the program might read or replace. what() is "NAME: reason", in
// UTF-8 as the name came.
class UnusableName : public std::runtime_error {
 public:
  explicit UnusableName(std::string_view name);

  const std::string& name() const { return name_; }
  static constexpr std::string_view kReason =
      "Der Name enthält ein Zeichen, das Codepage 437 nicht kennt";

 private:
  std::string name_;
};

// The CP437 path of a name from the command line; UnusableName when it has a character CP437
// lacks.
std::string CommandLinePath(std::string_view utf8);

}  // namespace rf::platform
