// The printer selection "DRUCKERAUSWAHL".
#include "printing/printer_selection.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "common/cp437.h"
#include "common/text.h"
#include "printing/druckstring.h"
#include "printing/ids/druckerauswahl.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/line_choice.h"
#include "shell/printer_config.h"
#include "shell/window_title.h"

namespace rf::printing {

namespace {

namespace ids = druckerauswahl;

constexpr std::size_t kDruckstringOffset = 25;
constexpr std::size_t kDruckstringWidth = 30;
constexpr std::size_t kListRoom = 35;
constexpr std::size_t kPrintZone = 14;

// A text and a number in two columns, the number at the start of the next print zone.
std::string InZones(const std::string& text, int number) {
  const std::size_t zone = (text.size() / kPrintZone + 1) * kPrintZone;
  return text + std::string(zone - text.size(), ' ') + DecimalText(number);
}

std::string ListText(gui::Handle list, int line) {
  std::string room(kListRoom, ' ');
  const int placed = gui::ListGetText(list, line, room);
  room.resize(static_cast<std::size_t>(std::max(placed, 0)));
  return room;
}

}  // namespace

void PrinterSelectionDialog(App& app) {
  shell::State& shell = app.shell;
  shell.activityName = "DRUCKERAUSWAHL";
  const platform::RecordFile& table = app.printer.printerTable.value();
  // A table shorter than one record holds no printer to choose either.
  if (table.Count() == 0) {
    shell::ErrorBox(app, "KEINEDATEN");
    return;
  }
  shell.helpKeyword = "$DRUCKERAUSWAHL";
  const gui::Handle dialog = shell::OpenDialog(app, "DRUCKERAUSWAHL", {ids::kTake, ids::kCancel});
  // A printer's number has 16 bits: one further down the table could not be remembered.
  const auto printers = std::min<std::uint64_t>(table.Count(), INT16_MAX);
  const gui::Handle list = gui::GetControl(dialog, ids::kPrinters);

  // A record of its own: the current printer stays as it is unless one is chosen.
  std::string record(shell::kPrinterRecordLength, '\0');
  gui::ListReset(list);
  for (std::uint64_t n = 1; n <= printers; ++n) {
    table.Read(n, std::span<char>(record));
    gui::ListAddString(list, record.substr(0, ids::kPrinterRoom));
  }
  shell::SetFeatureTitle(app, "DRUCKER AUSWÄHLEN"_cp);
  gui::SetFocus(list);

  shell::DialogReactions reactions;
  reactions.help = true;
  reactions.focusAfterHelp = list;
  const std::optional<int> line =
      shell::ChooseLine(app, list, {ids::kPrinters, ids::kTake, ids::kCancel}, reactions);
  const std::string text = line ? ListText(list, *line) : std::string();
  shell::CloseDialog(app, dialog);
  if (!line)
    return;

  app.console.WriteLine("");
  app.console.WriteLine(InZones(text, static_cast<int>(text.size())));
  shell::DruckerWaehlen(app, static_cast<std::int16_t>(*line + 1));

  const std::string& chosen = app.printer.printerRecord;
  const std::string_view druckstring =
      std::string_view(chosen).substr(kDruckstringOffset, kDruckstringWidth);
  DecodedDruckstring decoded = DecodeDruckstring(druckstring);
  app.lpt1.Drucksequenz = std::move(decoded.Drucksequenz);
  app.console.WriteLine("Drucker-Typ: " + chosen.substr(0, ids::kPrinterRoom));
  app.console.WriteLine("Druckstring-Länge: "_cp +
                        DecimalText(static_cast<int>(TrimTrailingBlanks(druckstring).size())));
  app.console.WriteLine(shell.activityName + " Drucksequenzen:");
  for (const std::string& traceLine : decoded.traceLines)
    app.console.WriteLine(traceLine);
  shell::SetWindowTitle(app, shell.baseTitle + " - [" + shell.databaseName + "] ");
}

}  // namespace rf::printing
