// Writing single records as the entry and change dialogs do: an overwrite in place and an
// append at the end, each one system call for the record plus what keeps a failed write from
// leaving part of a record behind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

constexpr int kRecords = 1000;

void BM_SatzSchreibenOverwrite(benchmark::State& state) {
  testing::TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "AENDERN.DB");
  Carrier record;
  for (int n = 1; n <= kRecords; ++n)
    SatzSchreiben(db, static_cast<std::int16_t>(n), record);
  int n = 0;
  for (auto _ : state) {
    record.SetWert(n);
    SatzSchreiben(db, static_cast<std::int16_t>(n % kRecords + 1), record);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SatzSchreibenOverwrite);

void BM_SatzSchreibenAppend(benchmark::State& state) {
  testing::TempDir dir;
  Database db;
  Carrier record;
  int n = kRecords;
  for (auto _ : state) {
    if (n == kRecords) {
      // A fresh file now and then, so that the file stays small and the format's limit far.
      state.PauseTiming();
      DatenbankSchliessen(db);
      std::remove((dir / "NEU.DB").c_str());
      DatenbankOeffnen(db, dir / "NEU.DB");
      n = 0;
      state.ResumeTiming();
    }
    SatzSchreiben(db, static_cast<std::int16_t>(++n), record);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SatzSchreibenAppend);

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
