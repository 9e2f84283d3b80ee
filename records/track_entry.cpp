// The track entry dialog and the track mask operations.
#include "records/track_entry.h"

#include "common/text.h"
#include "records/ids/platteneingabe2.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"

namespace rf::records {

// Moves a carrier's tracks between three places: the dialog's edits, the track fields of the
// Maskensatz and the track texts in app.records.tracks. Reading goes straight from the edits to
// the Maskensatz, while showing goes from the Maskensatz through the track texts, so
// DatenbankNachEinzeltitel has to run before EinzeltitelInitialisieren or the edits show old
// texts. EinzeltitelEingabe runs the dialog on top of these operations and reports how it ended.
TrackControls LookUpTracks(gui::Handle dialog, const TrackIds& ids) {
  TrackControls controls{};
  controls.recordNumber = gui::GetControl(dialog, ids.recordNumber);
  controls.artist = gui::GetControl(dialog, ids.artist);
  controls.title = gui::GetControl(dialog, ids.title);
  for (int k = 1; k <= kTrackCount; ++k) {
    // The edits need consecutive identifiers in the resource: track 1 is firstTrack, track 3 is
    // firstTrack + 2.
    const gui::Handle track = gui::GetControl(dialog, ids.firstTrack + k - 1);
    gui::LimitText(track, kTrackRoom);
    controls.tracks[static_cast<std::size_t>(k - 1)] = track;
  }
  // A dialog that only shows the tracks has none of the edit buttons.
  auto button = [dialog](int id) { return id == 0 ? gui::Handle{0} : gui::GetControl(dialog, id); };
  controls.takeOver = button(ids.takeOver);
  controls.empty = button(ids.empty);
  controls.cancel = button(ids.cancel);
  return controls;
}

void EinzeltitelNachDatenbank(App& app, const TrackControls& tracks) {
  app.console.WriteLine("Maske -> Datenbank - Einzeltitel");
  Carrier& record = app.buffers.Maskensatz;
  for (int k = 1; k <= kTrackCount; ++k) {
    // A new blank buffer for each track, so nothing of the preceding track's text can remain in
    // it.
    std::string room(kTrackRoom, ' ');
    gui::GetWindowText(tracks.tracks[static_cast<std::size_t>(k - 1)], room);
    record.SetText(Einzeltitel(k), TextBereinigen(room));
  }
}

void DatenbankNachEinzeltitel(App& app) {
  app.console.WriteLine("Datenbank -> Maske - Einzeltitel");
  const Carrier& record = app.buffers.Maskensatz;
  for (int k = 1; k <= kTrackCount; ++k)
    app.records.tracks[static_cast<std::size_t>(k - 1)] = record.Text(Einzeltitel(k));
}

void EinzeltitelInitialisieren(App& app, const TrackControls& tracks) {
  app.console.WriteLine("Maske initialisieren - Einzeltitel");
  gui::SetWindowText(tracks.artist, app.records.mask.artist);
  gui::SetWindowText(tracks.title, app.records.mask.title);
  for (std::size_t k = 0; k < tracks.tracks.size(); ++k)
    gui::SetWindowText(tracks.tracks[k], app.records.tracks[k]);
}

void EinzeltitelLeeren(App& app) {
  app.records.tracks.fill("");
}

void EinzeltitelSatzLeeren(App& app) {
  for (int k = 1; k <= kTrackCount; ++k)
    app.buffers.Maskensatz.SetText(Einzeltitel(k), "");
}

void CloseTrackDialog(App& app, gui::Handle dialog, TrackEnd end) {
  // A reference, not a copy: the line written after CloseDialog shows whatever activityName holds
  // by then.
  const std::string& activity = app.shell.activityName;
  if (end == TrackEnd::kClosed)
    app.console.WriteLine("Ende - Dialog: " + activity);
  shell::CloseDialog(app, dialog);
  if (end == TrackEnd::kCancelled)
    app.console.WriteLine("Abbruch - Dialog: " + activity);
}

bool EinzeltitelEingabe(App& app) {
  auto& shell = app.shell;
  shell.helpKeyword = "$EINGABE-EINZELTITEL";
  shell.activityName = "EINZELTITEL EINGEBEN";
  app.console.WriteLine("Dialog: " + shell.activityName);
  const gui::Handle dialog = shell::OpenDialog(app, "PLATTENEINGABE2");
  const TrackControls tracks = LookUpTracks(dialog, platteneingabe2::kTracks);
  shell::SetFeatureTitle(app, "EINZELTITEL EINGEBEN");

  auto show = [&] {
    gui::SetFocus(tracks.tracks[0]);
    gui::SetWindowText(tracks.recordNumber, DecimalText(app.currentRecordNumber));
    // Always the stored tracks: edits opened empty would be taken over by "Abbruch" and wipe
    // tracks 2 to 18 of a carrier whose first track is blank.
    DatenbankNachEinzeltitel(app);
    EinzeltitelInitialisieren(app, tracks);
  };
  show();

  // Stays kClosed unless a button below changes it. Leaving by the close box or Esc therefore
  // never reads the edits, and text typed since the last show() is dropped.
  TrackEnd end = TrackEnd::kClosed;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;
  reactions.help = true;
  reactions.focusAfterHelp = tracks.tracks[0];
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    const TrackIds& ids = platteneingabe2::kTracks;
    if (id == ids.takeOver || id == ids.cancel) {
      EinzeltitelNachDatenbank(app, tracks);
      end = id == ids.takeOver ? TrackEnd::kTaken : TrackEnd::kCancelled;
      return true;
    }
    // The Maskensatz has to be blanked along with the texts, because show() reloads them from it
    // and the old tracks would reappear. This takes effect at once: closing the dialog afterwards
    // does not bring the tracks back.
    if (id == ids.empty) {
      EinzeltitelLeeren(app);
      EinzeltitelSatzLeeren(app);
      show();
    }
    // The dialog stays open, after emptying as well as after an unknown identifier.
    return false;
  };
  shell::RunDialogLoop(app, reactions);
  CloseTrackDialog(app, dialog, end);
  // Only the display copy is emptied; the tracks just taken over remain in the Maskensatz.
  if (end == TrackEnd::kTaken)
    EinzeltitelLeeren(app);
  return end == TrackEnd::kCancelled;
}

}  // namespace rf::records
