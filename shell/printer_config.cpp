// The chosen printer and its record of the printer table, loaded at start-up and changed by
// the printer selection.
#include "shell/printer_config.h"

#include <span>

#include "common/text.h"
#include "platform/files.h"

namespace rf::shell {

namespace {

constexpr std::size_t kDruckertypWidth = 25;

// The one number of "drucker.cfg", blanks around it skipped. Anything else (a sign, a second
// word, zero, more than a record number holds) names no printer, and printer 1 is taken.
std::int16_t PrinterNumberFrom(std::string_view line) {
  const std::string_view digits = TrimBlanks(line);
  if (digits.empty())
    return 1;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9')
      return 1;
    number = number * 10 + (c - '0');
    if (number > 32767)
      return 1;
  }
  return number >= 1 ? static_cast<std::int16_t>(number) : 1;
}

// A partial last record is no printer: beyond the whole records the record is all zeros.
void ReadPrinterRecord(App& app) {
  auto& printer = app.printer;
  const auto& table = printer.printerTable.value();
  const auto number = static_cast<std::uint64_t>(printer.Druckernummer);
  printer.printerRecord.assign(kPrinterRecordLength, '\0');
  if (number <= table.Count())
    table.Read(number, std::span<char>(printer.printerRecord));
}

}  // namespace

void LoadPrinterConfig(App& app) {
  auto& printer = app.printer;
  const std::string& cfg = app.shell.druckerCfgPath;
  platform::TouchFile(cfg);
  printer.Druckernummer = 1;
  if (platform::FileLength(cfg).value_or(0) > 0) {
    const auto lines = platform::ReadLines(cfg);
    printer.Druckernummer = PrinterNumberFrom(lines.empty() ? "" : lines.front());
  }

  printer.printerTable.emplace(app.shell.druckerDatPath, kPrinterRecordLength);
  ReadPrinterRecord(app);

  app.console.WriteLine("Druckerdatei: " + app.shell.druckerDatPath);
  app.console.WriteLine("Druckertyp  : " + printer.printerRecord.substr(0, kDruckertypWidth));
}

void DruckerWaehlen(App& app, std::int16_t number) {
  app.printer.Druckernummer = number;
  platform::WriteLines(app.shell.druckerCfgPath, {DecimalText(number) + " "});
  ReadPrinterRecord(app);
}

}  // namespace rf::shell
