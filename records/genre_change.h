// Changing or deleting one genre of the list.
#pragma once

#include "records/app.h"

namespace rf::records {

// "AENDERNMUSIKART" for entry `entry` (from 1; requires an entry of the list): renames it or,
// after the question, deletes it, and rewrites "musikart.dat"; or is closed (button, close box
// or Esc) and changes nothing. Carriers that bear the old name keep it.
void MusikartAendern(App& app, int entry);

}  // namespace rf::records
