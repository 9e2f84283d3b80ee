// Adding genres to the genre list: command 211 and the genre button of the title entry.
#pragma once

#include "records/app.h"

namespace rf::records {

// "EINGABEMUSIKART": adds each typed genre that the list lacks (compared without regard to
// case), appending it to "musikart.dat", until the dialog is closed (button, close box or Esc).
// Opening it puts the built-in genres into a still empty "musikart.dat".
void MusikartEingabe(App& app);

}  // namespace rf::records
