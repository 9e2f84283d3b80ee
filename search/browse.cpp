// The browse dialog.
#include "search/browse.h"

#include "common/text.h"
#include "records/record_change.h"
#include "records/title_entry.h"
#include "records/track_entry.h"
#include "search/hit_list.h"
#include "search/ids/plattenausgabe.h"
#include "search/track_output.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::search {

namespace {

namespace ids = plattenausgabe;

enum class BrowseStep { kClosed, kCancelled, kTracks, kChange };

// One opening of "PLATTENAUSGABE" with `count` records in the file, until it is left or gives
// way to the tracks or the change dialog.
BrowseStep RunBrowseDialog(App& app, int count) {
  auto& search = app.search;
  const bool hits_only = search.filterMode == "FILTER";
  app.shell.activityName = "AUSGABE";
  const gui::Handle dialog = shell::OpenDialog(app, "PLATTENAUSGABE",
                                               {ids::kNext, ids::kPrevious, ids::kFirst, ids::kLast,
                                                ids::kTracks, ids::kChange, ids::kClose});
  const records::MaskControls mask = records::LookUpMask(dialog, ids::kMask);
  const gui::Handle mode_line = gui::GetControl(dialog, ids::kSearchMode);
  const std::string mode_text = "Suchmodus: <" + search.searchMode + ">!";
  if (hits_only) {
    gui::SetWindowText(mode_line, mode_text);
    gui::SetDialogTitle(dialog, "Platten ausgeben (Suchergebnis)");
  }

  // The line the display selected, which a step deselects before the next carrier's is selected.
  int shown_genre = -1;
  auto display = [&] {
    shell::SetFeatureTitle(app, "PLATTENTITEL AUSGEBEN");
    if (hits_only)
      gui::SetWindowText(mode_line, mode_text);
    gui::SetFocus(mask.media[0]);
    gui::SetWindowText(mask.recordNumber, DecimalText(app.currentRecordNumber));
    SatzLesen(app.database, app.currentRecordNumber, app.buffers.Arbeitssatz);
    ArbeitssatzNachMaske(app.buffers);
    records::DatenbankNachMaske(app);
    records::MaskeInitialisieren(app, mask, app.shell.activityName);
    shown_genre = gui::ListGetCurSel(mask.genreList);
    app.records.fillGenreList = false;
  };
  // `to` is a position in recordIndex in a search result, a record number otherwise. Both are
  // worked out in int: one past 32,767 must wrap to 1, not to a negative 16-bit number.
  auto step_to = [&](int to) {
    if (hits_only) {
      search.hitPosition = static_cast<std::int16_t>(to);
      app.currentRecordNumber = app.records.recordIndex[static_cast<std::size_t>(to)];
    } else {
      app.currentRecordNumber = static_cast<std::int16_t>(to);
    }
    if (shown_genre >= 0)
      gui::ListSetSel(mask.genreList, shown_genre, 0);
    display();
  };
  auto trace = [&] {
    app.console.WriteLine("Ausgabe Satznummer: " + DecimalText(app.currentRecordNumber));
    app.records.fillGenreList = false;
  };

  display();
  BrowseStep step = BrowseStep::kClosed;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    if (id < ids::kNext || id > ids::kClose)
      return false;
    trace();
    const int last = hits_only ? search.hitCount : count;
    const int at = hits_only ? search.hitPosition : app.currentRecordNumber;
    switch (id) {
      case ids::kFirst:
        step_to(1);
        return false;
      case ids::kLast:
        step_to(hits_only ? search.hitCount : SatzAnzahl(app.database));
        return false;
      case ids::kNext:
        step_to(at + 1 > last ? 1 : at + 1);
        return false;
      case ids::kPrevious:
        step_to(at - 1 < 1 ? last : at - 1);
        return false;
      case ids::kTracks:
        step = BrowseStep::kTracks;
        return true;
      case ids::kChange:
        step = BrowseStep::kChange;
        return true;
      default:
        step = BrowseStep::kCancelled;
        return true;
    }
  };
  if (shell::RunDialogLoop(app, reactions) == shell::LoopEnd::kCancelled)
    trace();
  if (step == BrowseStep::kCancelled || step == BrowseStep::kClosed) {
    records::SatzLeeren(app);
    records::EinzeltitelSatzLeeren(app);
  }
  shell::CloseDialog(app, dialog);
  return step;
}

// After the change dialog deleted the carrier shown as `deleted`: which carrier to show now.
// False when nothing is left to show.
bool FollowDeletion(App& app, int deleted) {
  if (app.search.filterMode == "FILTER") {
    ForgetDeletedRecord(app, deleted);
    return app.search.hitCount > 0;
  }
  // The next carrier has moved into the deleted one's number, unless it was the last.
  const int count = SatzAnzahl(app.database);
  if (count > 0 && app.currentRecordNumber > count)
    app.currentRecordNumber = static_cast<std::int16_t>(count);
  return true;
}

}  // namespace

BrowseEnd BrowseDialog(App& app) {
  // After the tracks and the change dialog it opens again on the same record, from the count.
  for (;;) {
    const int count = SatzAnzahl(app.database);
    if (count == 0) {
      shell::ErrorBox(app, "KEINEDATEN");
      return BrowseEnd::kNothingToShow;
    }
    switch (RunBrowseDialog(app, count)) {
      case BrowseStep::kClosed:
        return BrowseEnd::kClosed;
      case BrowseStep::kCancelled:
        return BrowseEnd::kCancelled;
      case BrowseStep::kTracks:
        TrackOutputDialog(app);
        app.records.fillGenreList = true;
        break;
      case BrowseStep::kChange: {
        app.records.fillGenreList = true;
        const int shown = app.currentRecordNumber;
        if (records::SatzAendern(app) == records::ChangeEnd::kDeleted &&
            !FollowDeletion(app, shown))
          return BrowseEnd::kNothingToShow;
        break;
      }
    }
  }
}

}  // namespace rf::search
