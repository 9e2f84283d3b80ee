// When two records are the same carrier: the same medium, artist and title, byte for byte as
// stored, padding included, so the test is exact and case-sensitive. The title entry refuses a
// second one; an import takes none.
#pragma once

#include <string>

#include "common/carrier.h"

namespace rf::records {

bool SameCarrier(RecordView a, RecordView b);

// The 70 bytes of medium, artist and title: equal exactly when SameCarrier holds, so a scan
// over many records finds its duplicates by hashing or sorting these.
std::string DuplicateKey(RecordView record);

}  // namespace rf::records
