// The export of a full database of 32,767 carriers and the import of that export into an empty
// database, beside copying the database file with its flush: what writing the same data costs
// at least.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/full_database_support.h"
#include "common/cp437.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "platform/files.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf::exchange {
namespace {

// Carriers as a collection holds them: every text field used, umlauts, quotes and separators
// in some, most tracks filled.
std::string FullDatabase() {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kMaxRecords) * kRecordLength);
  const char* media[] = {"CD", "LP", "MC", "Single", "MAXI", "MAXI-CD", "DAT"};
  for (int n = 1; n <= kMaxRecords; ++n) {
    Carrier record;
    const std::string number = std::to_string(n);
    record.SetText(kTontraeger, media[n % 7]);
    record.SetText(kMusikart, "Deutsch-Rock");
    record.SetText(kInterpret, Utf8ToCp437("Grönemeyer & \"Band\" " + number));
    record.SetText(kTitel, Utf8ToCp437("Bochum; Remastered " + number));
    record.SetText(kJahr, std::to_string(1950 + n % 70));
    record.SetText(kAufnahme, "Studio");
    record.SetText(kLabel, "EMI Electrola");
    record.SetText(kBemerkung1, Utf8ToCp437("Erstpressung, Hülle leicht berieben"));
    record.SetText(kBemerkung2, "=signiert");
    record.SetWert(1250 + n);
    for (int k = 1; k <= 14; ++k)
      record.SetText(Einzeltitel(k), Utf8ToCp437("Stück " + std::to_string(k) + " Männer"));
    bytes.append(record.bytes.data(), record.bytes.size());
  }
  return bytes;
}

class FullDatabaseDir {
 public:
  FullDatabaseDir() : enter_(dir_.path()) { dir_.Write("VOLL.DB", FullDatabase()); }
  const testing::TempDir& dir() const { return dir_; }

 private:
  testing::TempDir dir_;
  testing::CurrentDirectory enter_;
};

void BM_CopyWithFlush(benchmark::State& state) {
  FullDatabaseDir full;
  for (auto _ : state)
    platform::CopyFile("VOLL.DB", "KOPIE.DB");
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_CopyWithFlush)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
  FullDatabaseDir full;
  Database db;
  DatenbankOeffnen(db, "VOLL.DB");
  for (auto _ : state)
    ExportFile(db, kTabelleDeutsch, "VOLL.csv");
  state.counters["csv_bytes"] = static_cast<double>(platform::FileLength("VOLL.csv").value_or(0));
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// The file read, checked and written into an empty database, as "Übernehmen" does.
void BM_ImportIntoEmptyDatabase(benchmark::State& state) {
  FullDatabaseDir full;
  {
    Database db;
    DatenbankOeffnen(db, "VOLL.DB");
    ExportFile(db, kTabelleDeutsch, "VOLL.csv");
  }
  for (auto _ : state) {
    state.PauseTiming();
    platform::RemoveFile("NEU.DB");
    platform::RemoveFile("DATEI.BAK");
    Database db;
    DatenbankOeffnen(db, "NEU.DB");
    state.ResumeTiming();
    const ImportPlan plan = PlanImport(db, platform::ReadFile("VOLL.csv"));
    ImportAusfuehren(db, plan, "");
    state.PauseTiming();
    if (SatzAnzahl(db) != kMaxRecords)
      state.SkipWithError("the import did not take every carrier");
    DatenbankSchliessen(db);
    state.ResumeTiming();
  }
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_ImportIntoEmptyDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::exchange

BENCHMARK_MAIN();
