// The 18 tracks of a carrier: the track entry dialog "PLATTENEINGABE2" and the track mask
// operations it shares with the track change dialog.
#pragma once

#include <array>

#include "gui/service.h"
#include "records/app.h"
#include "records/ids/tracks.h"

namespace rf::records {

// A track mask's controls, looked up when its dialog is made.
struct TrackControls {
  gui::Handle recordNumber, artist, title;
  std::array<gui::Handle, kTrackCount> tracks;
  gui::Handle takeOver, empty, cancel;
};
TrackControls LookUpTracks(gui::Handle dialog, const TrackIds& ids);

// The 18 edits -> Einzeltitel[1..18] of the Maskensatz; every field is written, empty ones too.
void EinzeltitelNachDatenbank(App& app, const TrackControls& tracks);
// Einzeltitel[1..18] of the Maskensatz -> the track texts.
void DatenbankNachEinzeltitel(App& app);
// The title mask's artist and title and the track texts -> controls.
void EinzeltitelInitialisieren(App& app, const TrackControls& tracks);
// The track texts become empty.
void EinzeltitelLeeren(App& app);
// The 18 track fields of the Maskensatz become blank.
void EinzeltitelSatzLeeren(App& app);

// How a track dialog was left: its close box, taking the tracks over, or "Abbruch".
enum class TrackEnd { kClosed, kTaken, kCancelled };
// Closes a track dialog with the trace lines of how it was left.
void CloseTrackDialog(App& app, gui::Handle dialog, TrackEnd end);

// The track entry dialog for the carrier being entered. Changes the tracks of the Maskensatz
// only; the title entry saves them with the record. True when it ended cancelled ("Abbruch",
// which still takes the typed tracks over).
bool EinzeltitelEingabe(App& app);

}  // namespace rf::records
