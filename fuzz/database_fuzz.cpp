// Opening a database of any length and content, reading every record as the scans and the
// dialogs read it, and appending one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/carrier.h"
#include "fuzz/support.h"
#include "store/record_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const std::string bytes(fuzz::AsText(data, size));
  const std::string path = fuzz::InputFile("FUZZ.DB", bytes);
  Database db;
  DatenbankOeffnen(db, path);
  fuzz::Require(DatenbankLaenge(db) == size, "the length is the file's");
  const int count = SatzAnzahl(db);
  fuzz::Require(static_cast<std::size_t>(count) == size / kRecordLength,
                "the count is the whole records");

  {
    // One past the end too, which reads as zero bytes.
    RecordReader reader(db, 1, count + 1);
    Carrier record;
    while (const auto view = reader.Next()) {
      const auto n = static_cast<std::int16_t>(reader.number());
      SatzLesen(db, n, record);
      fuzz::Require(std::equal(record.bytes.begin(), record.bytes.end(), view->bytes().begin()),
                    "a scan reads what SatzLesen reads");
      const std::size_t offset = static_cast<std::size_t>(n - 1) * kRecordLength;
      // What the file lacks of a record reads as zero bytes.
      std::string expected = offset < size ? bytes.substr(offset, kRecordLength) : "";
      expected.resize(kRecordLength, '\0');
      fuzz::Require(std::equal(record.bytes.begin(), record.bytes.end(), expected.begin()),
                    "a record is the file's bytes");
      record.Text(kInterpret);
      record.Wert();
    }
  }

  Carrier appended;
  appended.SetText(kTitel, "Angehaengt");
  const std::int16_t next = NaechsterSatz(db);
  SatzSchreiben(db, next, appended);
  fuzz::Require(SatzAnzahl(db) == next, "an appended record is counted");
  Carrier back;
  SatzLesen(db, next, back);
  fuzz::Require(back == appended, "an appended record reads back");
  DatenbankSchliessen(db);
  return 0;
}
