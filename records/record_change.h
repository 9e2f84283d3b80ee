// Changing and deleting a stored carrier: the change dialog "PLATTENAENDERN" and its track
// change dialog "EINZELTITELAENDERN". The browse dialog and the search dialog's record list
// open them for the record they show.
#pragma once

#include "records/app.h"

namespace rf::records {

enum class ChangeEnd {
  kSaved,      // the record was overwritten in place
  kDeleted,    // the record was removed; the caller counts the records again
  kCancelled,  // "Abbruch", the close box or Esc: nothing was written
};

// Requires: currentRecordNumber names the record and the Arbeitssatz holds it as read. The
// Arbeitssatz holds the changed values afterwards, so the caller shows them. A delete leaves
// the hits of the last search to the caller that browses them. Throws platform::Failure.
ChangeEnd SatzAendern(App& app);

// The track change dialog on the Maskensatz; its tracks reach the file only when the change
// dialog is saved. True when it ended cancelled (Esc or "Abbruch").
bool EinzeltitelAendern(App& app);

}  // namespace rf::records
