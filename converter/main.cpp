// rfconv: converts the version 4 database named on the command line into RFWIN5.DB.
#include <iostream>
#include <string>

#include "common/program_info.h"
#include "converter/convert.h"
#include "platform/console.h"
#include "platform/system_path.h"

int main(int argc, char** argv) {
  if (rf::AnswerInfoOption(argc, argv, "rfconv",
                           std::string(rf::converter::kUsage) + "Mehr dazu: man rfconv\n",
                           std::cout))
    return 0;
  // The old file's name is the whole command line, blanks included: the shell's words are
  // joined back into it.
  std::string name;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      name += ' ';
    name += argv[i];
  }
  // It arrives as the system's name, in UTF-8, and the program works in CP437.
  std::string command_line;
  try {
    command_line = rf::platform::CommandLinePath(name);
  } catch (const rf::platform::UnusableName& unusable) {
    rf::converter::ReportFailure(std::cerr, unusable.name(), unusable.kReason);
    return 1;
  }
  rf::platform::Console console;
  return rf::converter::RunRfconv(command_line, console, std::cerr);
}
