// The printer table and the chosen printer as the start-up reads them, and the choice of a
// printer written and read back. The input is the chosen printer's file, then the table.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/support.h"
#include "platform/console.h"
#include "shell/app.h"
#include "shell/printer_config.h"

// Stores both parts of the input as files, loads them through an App and holds the number, record
// and count against the table's raw bytes. A printer is then chosen and everything loaded again,
// so its number must survive the reload.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf::shell;
  FuzzedDataProvider input(data, size);
  // Takes at most 32 bytes, fewer when a backslash comes before another character, so the table's
  // start can shift.
  const std::string cfg = input.ConsumeRandomLengthString(32);
  const std::string table = input.ConsumeRemainingBytesAsString();

  std::ostringstream trace;
  rf::platform::Console console(trace, false);
  rf::shell::App app(console);
  app.shell.druckerCfgPath = rf::fuzz::InputFile("drucker.cfg", cfg);
  app.shell.druckerDatPath = rf::fuzz::InputFile("drucker.dat", table);

  LoadPrinterConfig(app);
  const auto& printer = app.printer;
  rf::fuzz::Require(printer.Druckernummer >= 1, "a printer number counts from 1");
  rf::fuzz::Require(printer.printerRecord.size() == kPrinterRecordLength,
                    "the printer's record is one record long");
  const auto count = printer.printerTable->Count();
  // The division drops a last record cut short: one byte less than two records counts as one.
  rf::fuzz::Require(count == table.size() / kPrinterRecordLength,
                    "the table holds its whole records");
  if (static_cast<std::uint64_t>(printer.Druckernummer) > count)
    rf::fuzz::Require(printer.printerRecord == std::string(kPrinterRecordLength, '\0'),
                      "a printer beyond the table reads as zero bytes");

  // Gives 1 to 7, for 20 bytes 1 + 6 = 7, even when the table has fewer records.
  const auto chosen = static_cast<std::int16_t>(1 + (table.size() % 7));
  DruckerWaehlen(app, chosen);
  LoadPrinterConfig(app);
  rf::fuzz::Require(app.printer.Druckernummer == chosen, "the chosen printer is read back");
  return 0;
}
