// The list of all records.
#include "search/record_selection_list.h"

#include "common/cp437.h"
#include "common/text.h"
#include "search/carrier_list.h"
#include "search/ids/plattenauswahl.h"
#include "search/list_line.h"
#include "search/total_value.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::search {

namespace {

namespace ids = plattenauswahl;

}  // namespace

// Lists the whole file, adds up its value on the way and makes the chosen record the current one.
// Filling the list also feeds the total, so the summary is written after it. The dialog is closed
// last because the chosen line is still read from its list.
bool RecordSelectionList(App& app) {
  Database& db = app.database;
  if (DatenbankLaenge(db) == 0) {
    shell::ErrorBox(app, "KEINEDATEN");
    return false;
  }
  app.shell.helpKeyword = "$PLATTENAUSWAHL";
  const gui::Handle dialog = shell::OpenDialog(app, "PLATTENAUSWAHL", {ids::kTake, ids::kCancel});
  const int count = SatzAnzahl(db);
  const gui::Handle list = gui::GetControl(dialog, ids::kLines);
  const gui::Handle summary = gui::GetControl(dialog, ids::kSummary);

  // Every record counts, those of no or negative value too.
  TotalValue total;
  FillCarrierList(
      app, list, count, [](int n) { return n; },
      [&total](const Carrier& record) {
        total.Add(record.Wert());
        return ListLine(record);
      });
  // Stored before the choice, so the new total stays in the search state after a cancel too.
  app.search.totalValue = total.value();
  app.search.totalValueText = total.Text("###,###.## DM");
  gui::SetWindowText(summary, "Wert dieser Übersicht: "_cp + app.search.totalValueText);

  shell::SetFeatureTitle(app, "PLATTEN AUSWÄHLEN"_cp);
  const std::optional<int> line =
      ChooseCarrier(app, list, {ids::kLines, ids::kTake, ids::kCancel}, {});
  if (line) {
    app.currentRecordNumber = static_cast<std::int16_t>(*line + 1);
    app.console.WriteLine(ChosenLineText(list, *line));
    app.console.WriteLine("Datensatz: " + DecimalText(app.currentRecordNumber));
    // Filling the list left the last record in the Arbeitssatz, so the chosen one is read again.
    SatzLesen(db, app.currentRecordNumber, app.buffers.Arbeitssatz);
  }
  shell::CloseDialog(app, dialog);
  return line.has_value();
}

}  // namespace rf::search
