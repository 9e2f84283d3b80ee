// The search result list.
#include "search/search_result_list.h"

#include "common/cp437.h"
#include "common/text.h"
#include "search/carrier_list.h"
#include "search/ids/plattenauswahl.h"
#include "search/list_line.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::search {

namespace {

namespace ids = plattenauswahl;

// The singular case needs a sentence of its own because the words before the total differ as well
// as the noun. The first number comes from hitCount, the second from counting the records of the
// open database.
std::string Summary(const App& app) {
  const State& search = app.search;
  const std::string count = DecimalText(SatzAnzahl(app.database));
  if (search.hitCount == 1)
    return "<  " + DecimalText(search.hitCount) + " Datensatz von " + count + " gefunden! - " +
           " Wert: " + search.totalValueText + " >";
  return "<  " + DecimalText(search.hitCount) + " Datensätze von "_cp + count + " gefunden! - " +
         " Wert dieser Übersicht: "_cp + search.totalValueText + " >";
}

}  // namespace

bool SearchResultList(App& app, const std::function<void()>& print) {
  app.shell.helpKeyword = "$PLATTENAUSWAHL";
  shell::SetFeatureTitle(app, "SUCHERGEBNIS");
  const gui::Handle dialog =
      shell::OpenDialog(app, "PLATTENAUSWAHL", {ids::kTake, ids::kCancel, ids::kPrint});
  const gui::Handle list = gui::GetControl(dialog, ids::kLines);
  const gui::Handle summary = gui::GetControl(dialog, ids::kSummary);

  // A reference to the shared index, not a copy. Slot 0 holds no hit: the hits lie at 1 to
  // hitCount.
  const auto& index = app.records.recordIndex;
  FillCarrierList(
      app, list, app.search.hitCount,
      [&index](int position) { return index[static_cast<std::size_t>(position)]; }, ListLine);
  gui::SetWindowText(summary, Summary(app));

  shell::DialogReactions reactions;
  // Esc leaves the list as "Abbruch" does.
  reactions.escape = true;
  // False keeps the loop running after every command. An empty `print` is skipped, since calling
  // an empty std::function throws.
  reactions.command = [&app, &print] {
    if (app.shell.event.wParam == ids::kPrint && print)
      print();
    return false;
  };
  const std::optional<int> line =
      ChooseCarrier(app, list, {ids::kLines, ids::kTake, ids::kCancel}, std::move(reactions));
  if (line) {
    const int position = *line + 1;
    app.search.hitPosition = static_cast<std::int16_t>(position);
    app.currentRecordNumber = index[static_cast<std::size_t>(position)];
    // The text is taken from the list control, so this has to happen before CloseDialog.
    app.console.WriteLine(ChosenLineText(list, *line));
    app.console.WriteLine("Datensatz: " + DecimalText(app.currentRecordNumber));
    SatzLesen(app.database, app.currentRecordNumber, app.buffers.Arbeitssatz);
  }
  shell::CloseDialog(app, dialog);
  return line.has_value();
}

}  // namespace rf::search
