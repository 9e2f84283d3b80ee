// Entering carriers: the title entry dialog "PLATTENEINGABE" and the record mask operations it
// shares with the change dialog and the output dialog. The mask operations take the controls of
// the dialog they serve, since those dialogs give some fields other identifiers.
#pragma once

#include <array>
#include <string_view>

#include "gui/service.h"
#include "records/app.h"
#include "records/ids/mask.h"

namespace rf::records {

// A record mask's controls, looked up when its dialog is made: a dialog that lacks one fails
// there with a ServiceError naming the dialog and the identifier.
struct MaskControls {
  gui::Handle recordNumber, genreList, artist, title, year, recording, label, remarks, price;
  std::array<gui::Handle, kMediumNames.size()> media;
};
MaskControls LookUpMask(gui::Handle dialog, const MaskIds& ids);

// Controls -> Maskensatz: the medium from the buttons, the texts through TextBereinigen, the
// genre chosen (or the record's own when none was), the price, the remarks split into three
// lines at line breaks and "#". Also keeps the texts read as the mask's texts, and under the
// activity name "EINGABE" the artist as the remembered artist.
void MaskeNachDatenbank(App& app, const MaskControls& mask);
// Maskensatz -> the mask's texts and the chosen genre; shown by MaskeInitialisieren.
void DatenbankNachMaske(App& app);
// MaskeNachDatenbank, then whether the Maskensatz has the artist and the title every carrier
// needs before it is saved or gets tracks.
bool MaskeMitTitelGelesen(App& app, const MaskControls& mask);
// The mask's texts and the Maskensatz's medium and genre -> controls. Under "EINGABE" and
// "ÄNDERN" the genre list is filled anew; under other names only while fillGenreList is set.
void MaskeInitialisieren(App& app, const MaskControls& mask, std::string_view activity);
// The entry of the genre list that is selected becomes the chosen genre; with none selected
// the chosen genre stays.
void TakeChosenGenre(App& app, const MaskControls& mask);

enum class AppendResult {
  kAppended,   // the Maskensatz is record n
  kDuplicate,  // a record has its medium, artist and title; the Arbeitssatz holds it
};
// Appends the Maskensatz as record n unless a record has the same medium, artist and title,
// byte for byte.
AppendResult SatzAnhaengen(App& app, int n);
// The mask's texts become empty.
void MaskeLeeren(App& app);
// Every field of the Maskensatz blank but medium and genre, the 18 tracks included; Wert 0.
void SatzLeeren(App& app);

enum class EntryEnd {
  kNoDatabase,  // none was open and none was chosen: the dialog did not open
  kCancelled,   // closed, Esc or "Abbruch"
};

// The title entry dialog, carrier after carrier, until the person leaves it. Opens the track
// entry on request and comes back to the mask afterwards. Throws platform::Failure.
EntryEnd TitelEingabe(App& app);

}  // namespace rf::records
