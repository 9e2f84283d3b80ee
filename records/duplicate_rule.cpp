// The duplicate rule.
#include "records/duplicate_rule.h"

namespace rf::records {

// Compares the three identifying fields as stored, or joins them into one key for scans.
bool SameCarrier(RecordView a, RecordView b) {
  return a.Raw(kTontraeger) == b.Raw(kTontraeger) && a.Raw(kInterpret) == b.Raw(kInterpret) &&
         a.Raw(kTitel) == b.Raw(kTitel);
}

// Fields keep their full padded width, so no separator is needed between them.
std::string DuplicateKey(RecordView record) {
  std::string key;
  key.reserve(kTontraeger.width + kInterpret.width + kTitel.width);
  key.append(record.Raw(kTontraeger)).append(record.Raw(kInterpret)).append(record.Raw(kTitel));
  return key;
}

}  // namespace rf::records
