// The change dialog and the track change dialog.
#include "records/record_change.h"

#include "common/cp437.h"
#include "common/text.h"
#include "records/ids/einzeltitelaendern.h"
#include "records/ids/plattenaendern.h"
#include "records/record_delete.h"
#include "records/title_entry.h"
#include "records/track_entry.h"
#include "shell/boxes.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"

namespace rf::records {

namespace {

enum class ChangeStep { kSaved, kDeleted, kCancelled, kTracks };

// A record number the file does not hold (the browse shows an empty record once the last one
// is gone): saving would append it without the duplicate test, deleting would remove nothing
// and still replace the backup.
bool RecordIsThere(App& app) {
  const int n = app.currentRecordNumber;
  if (n >= 1 && n <= SatzAnzahl(app.database))
    return true;
  shell::ErrorBox(app, "KEINEDATEN");
  return false;
}

// One opening of "PLATTENAENDERN", until it is left or gives way to the track change dialog.
ChangeStep RunChangeDialog(App& app) {
  using namespace plattenaendern;
  auto& shell = app.shell;
  shell.helpKeyword = "$PLATTENTITEL ÄNDERN"_cp;
  shell.activityName = "ÄNDERN"_cp;
  app.console.WriteLine("Dialog: " + shell.activityName + " - Plattentitel ändern"_cp);
  const gui::Handle dialog =
      shell::OpenDialog(app, "PLATTENAENDERN", {kSave, kDelete, kCancel, kTracks});
  const MaskControls mask = LookUpMask(dialog, kMask);
  shell::SetFeatureTitle(app, "PLATTEN ÄNDERN"_cp);

  // The stored record, also after a refused save or a delete answered no: edits since the
  // dialog opened are dropped.
  auto show_record = [&] {
    gui::SetFocus(mask.media[0]);
    app.console.WriteLine("Datensatz-Nr.: " + DecimalText(app.currentRecordNumber));
    gui::SetWindowText(mask.recordNumber, DecimalText(app.currentRecordNumber));
    ArbeitssatzNachMaske(app.buffers);
    DatenbankNachMaske(app);
    DatenbankNachEinzeltitel(app);
    MaskeInitialisieren(app, mask, "ÄNDERN"_cp);
  };

  auto save = [&] {
    if (!MaskeMitTitelGelesen(app, mask)) {
      shell::ErrorBox(app, "KEINTITEL");
      show_record();
      return false;
    }
    if (!RecordIsThere(app))
      return false;
    const int n = app.currentRecordNumber;
    app.console.WriteLine("Update Satz " + DecimalText(n) + " durchgeführt!"_cp);
    SatzSchreiben(app.database, static_cast<std::int16_t>(n), app.buffers.Maskensatz);
    shell::InfoBox2(app, "DBGEAENDERT");
    MaskeNachArbeitssatz(app.buffers);
    return true;
  };

  auto remove = [&] {
    if (!shell::QuestionBox(app, "LOESCHEN")) {
      show_record();
      return false;
    }
    if (!RecordIsThere(app))
      return false;
    const int n = app.currentRecordNumber;
    SatzLoeschen(app, n, app.buffers.Maskensatz);
    app.console.WriteLine("Löschen Satz "_cp + DecimalText(n) + " durchgeführt!"_cp);
    shell::InfoBox2(app, "DBDELETE");
    MaskeLeeren(app);
    EinzeltitelLeeren(app);
    SatzLeeren(app);
    return true;
  };

  show_record();
  ChangeStep step = ChangeStep::kCancelled;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;  // a dialog typed in all day leaves with Esc like its close box
  reactions.help = true;
  reactions.focusAfterHelp = mask.artist;
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case kMask.genreList:
        TakeChosenGenre(app, mask);
        return false;
      case kSave:
        if (!save())
          return false;
        step = ChangeStep::kSaved;
        return true;
      case kDelete:
        if (!remove())
          return false;
        step = ChangeStep::kDeleted;
        return true;
      case kCancel:
        return true;
      case kTracks:
        MaskeNachDatenbank(app, mask);
        MaskeNachArbeitssatz(app.buffers);
        step = ChangeStep::kTracks;
        return true;
      default:
        return false;
    }
  };
  shell::RunDialogLoop(app, reactions);
  shell::CloseDialog(app, dialog);
  if (step == ChangeStep::kCancelled) {
    app.console.WriteLine("Abbruch - Dialog: " + shell.activityName + " - Plattentitel ändern"_cp);
  }
  return step;
}

}  // namespace

ChangeEnd SatzAendern(App& app) {
  // After the track change dialog the change dialog opens again on the Arbeitssatz, which holds
  // the edits made so far in both.
  for (;;) {
    switch (RunChangeDialog(app)) {
      case ChangeStep::kSaved:
        return ChangeEnd::kSaved;
      case ChangeStep::kDeleted:
        return ChangeEnd::kDeleted;
      case ChangeStep::kCancelled:
        return ChangeEnd::kCancelled;
      case ChangeStep::kTracks:
        EinzeltitelAendern(app);
        break;
    }
  }
}

bool EinzeltitelAendern(App& app) {
  auto& shell = app.shell;
  const TrackIds& ids = einzeltitelaendern::kTracks;
  shell.helpKeyword = "$EINZELTITEL ÄNDERN"_cp;
  shell.activityName = "ÄNDERN EINZELTITEL"_cp;
  const gui::Handle dialog = shell::OpenDialog(app, "EINZELTITELAENDERN");
  app.console.WriteLine("Dialog: " + shell.activityName);
  const TrackControls tracks = LookUpTracks(dialog, ids);
  shell::SetFeatureTitle(app, "EINZELTITEL ÄNDERN"_cp);
  DatenbankNachEinzeltitel(app);

  auto show = [&] {
    gui::SetFocus(tracks.tracks[0]);
    gui::SetWindowText(tracks.recordNumber, DecimalText(app.currentRecordNumber));
    EinzeltitelInitialisieren(app, tracks);
  };
  show();

  TrackEnd end = TrackEnd::kClosed;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.help = true;
  reactions.focusAfterHelp = tracks.tracks[0];
  reactions.keys = [&] {
    // Esc acts as "Abbruch".
    if (app.shell.event.keyWord1 != gui::kCharEscape)
      return false;
    app.shell.event.keyWord1 = 0;
    end = TrackEnd::kCancelled;
    return true;
  };
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    if (id == ids.takeOver) {
      EinzeltitelNachDatenbank(app, tracks);
      end = TrackEnd::kTaken;
      return true;
    }
    if (id == ids.cancel) {
      end = TrackEnd::kCancelled;
      return true;
    }
    if (id == ids.empty) {
      EinzeltitelLeeren(app);
      EinzeltitelSatzLeeren(app);
      MaskeNachArbeitssatz(app.buffers);
      show();
    }
    return false;
  };
  shell::RunDialogLoop(app, reactions);
  CloseTrackDialog(app, dialog, end);
  MaskeNachArbeitssatz(app.buffers);
  return end == TrackEnd::kCancelled;
}

}  // namespace rf::records
