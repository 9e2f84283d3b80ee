// rfkatalog: writes the catalogue file of the database named on the command line.
#include <iostream>

#include "catalogue/rfkatalog.h"

int main(int argc, char** argv) {
  return rf::catalogue::RunRfkatalog(argc, argv, std::cout, std::cerr);
}
