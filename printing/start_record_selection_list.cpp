// The start record list of the printed lists.
#include "printing/start_record_selection_list.h"

#include "common/cp437.h"
#include "common/text.h"
#include "printing/ids/drplattenauswahl.h"
#include "records/database_sort.h"
#include "search/carrier_list.h"
#include "search/list_line.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::printing {

namespace {

namespace ids = drplattenauswahl;

}  // namespace

// Lets the person pick the record a printed list begins at. The list sort puts recordIndex in
// order, the list box is filled from it line by line, and the chosen line becomes startPosition,
// which therefore holds only as long as recordIndex keeps this order.
bool StartRecordSelectionList(App& app) {
  Database& db = app.database;
  if (DatenbankLaenge(db) == 0) {
    shell::ErrorBox(app, "KEINEDATEN");
    return false;
  }
  app.shell.helpKeyword = "$PLATTENAUSWAHL LISTE";
  const gui::Handle dialog = shell::OpenDialog(app, "DRPLATTENAUSWAHL", {ids::kTake, ids::kCancel});
  const int count = SatzAnzahl(db);
  const gui::Handle list = gui::GetControl(dialog, ids::kLines);

  // Must precede the filling, which looks up each position's record number through a reference to
  // this same index.
  records::ListeSortieren(app);
  const auto& index = app.records.recordIndex;
  const std::string& grouping = app.printJob.grouping;
  search::FillCarrierList(
      app, list, count,
      [&index](int position) { return index[static_cast<std::size_t>(position)]; },
      [&grouping](const Carrier& record) { return search::StartListLine(record, grouping); });

  shell::SetFeatureTitle(app, "PLATTEN AUSWÄHLEN"_cp);
  const std::optional<int> line =
      search::ChooseCarrier(app, list, {ids::kLines, ids::kTake, ids::kCancel}, {});
  if (line) {
    const gui::Event& event = app.shell.event;
    app.console.WriteLine("");
    app.console.WriteLine("Parameter (1-4)" + DecimalText(event.keyWord1) +
                          DecimalText(event.keyWord2) + DecimalText(event.keyWord3) +
                          DecimalText(event.keyWord4));
    // The line's text is read from the list control, so this has to happen before CloseDialog.
    app.console.WriteLine(search::ChosenLineText(list, *line));
    // List lines count from 0, recordIndex from 1: the top line, 0, gives position 1. After a
    // cancel the former startPosition stays.
    app.printJob.startPosition = *line + 1;
  }
  shell::CloseDialog(app, dialog);
  return line.has_value();
}

}  // namespace rf::printing
