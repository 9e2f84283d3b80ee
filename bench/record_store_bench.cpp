// Reading every record of a full database (32,767 carriers) through SatzLesen, as a search,
// a list or a sort does.
#include <benchmark/benchmark.h>

#include <string>

#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

// One full database for the whole run, made the way the catalogue makes it: append by append.
const std::string& FullDatabase() {
  static testing::TempDir dir;
  static const std::string path = [] {
    const std::string name = dir / "VOLL.DB";
    Database db;
    DatenbankOeffnen(db, name);
    Carrier record;
    for (int n = 1; n <= kMaxRecords; ++n) {
      record.SetText(kInterpret, "Interpret " + std::to_string(n));
      record.SetWert(n);
      SatzSchreiben(db, static_cast<std::int16_t>(n), record);
    }
    return name;
  }();
  return path;
}

void BM_SatzLesenEveryRecord(benchmark::State& state) {
  Database db;
  DatenbankOeffnen(db, FullDatabase());
  Carrier record;
  for (auto _ : state) {
    std::int64_t total = 0;
    const std::int16_t count = SatzAnzahl(db);
    for (std::int16_t n = 1; n <= count && n > 0; ++n) {
      SatzLesen(db, n, record);
      total += record.Wert();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kMaxRecords);
  state.SetBytesProcessed(state.iterations() * kMaxRecords *
                          static_cast<std::int64_t>(kRecordLength));
}
BENCHMARK(BM_SatzLesenEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
