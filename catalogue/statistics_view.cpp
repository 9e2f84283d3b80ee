/*
 * Computes the statistics of the open database afresh and hands the finished markup to the web
 * display; publishing comes before showing, so that the tab opens on the new figures and not on
 * earlier ones.
 */
#include "catalogue/statistics_view.h"

#include <chrono>

#include "catalogue/statistics.h"
#include "catalogue/statistics_document.h"
#include "common/cp437.h"
#include "common/text.h"
#include "gui/documents.h"
#include "gui/service.h"
#include "shell/database_dialogs.h"

namespace rf::catalogue {

void StatistikZeigen(shell::App& app) {
  app.shell.activityName = "STATISTIK";
  if (!shell::CheckDatabase(app))
    return;
  app.console.WriteLine("Routine: STATISTIK...");
  const Statistik s =
      StatistikErmitteln(app.database, app.shell.databaseName, std::chrono::system_clock::now());
  gui::PublishStatistics(StatistikHtml(s));
  app.console.WriteLine("Statistik: "_cp + DecimalText(s.all.count) + " Tonträger"_cp);
  gui::ShowDocument("/statistik");
}

}  // namespace rf::catalogue
