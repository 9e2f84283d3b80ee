// The statistics and the catalogue file over a full database (32,767 generated carriers with
// genres and years), beside reading the database file into memory: the statistics are one pass
// over the same bytes. The catalogue file's benchmark reports its size as a share of the
// database's. `rf_bench_catalogue --write-database PATH` writes the database and ends, so that
// bench/catalogue_view.mjs measures the file made from the same carriers in the browser.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "bench/full_database_support.h"
#include "bench/generated_collection.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/statistics.h"
#include "platform/files.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

// The generated collection with a genre and a year for each carrier, and every tenth without.
std::string DatabaseBytes() {
  static const char* const kGenres[] = {"Rock", "Pop",   "Jazz",   "Klassik", "Folk",  "Soul",
                                        "Punk", "Metal", "Techno", "Country", "Reggae"};
  std::string bytes;
  int n = 0;
  for (Carrier record : bench::GeneratedCollection()) {
    if (n % 10 != 0) {
      record.SetText(kMusikart, kGenres[n % std::size(kGenres)]);
      record.SetText(kJahr, std::to_string(1950 + (n * 7) % 75));
    }
    bytes.append(record.bytes.data(), record.bytes.size());
    ++n;
  }
  return bytes;
}

testing::TempDir& Directory() {
  static testing::TempDir dir;
  return dir;
}

// Written once and flushed, so that its pages are clean in the cache.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    const std::string name = Directory() / "SAMMLUNG.DB";
    platform::WriteFileAtomically(name, DatabaseBytes());
    return name;
  }();
  return path;
}

void BM_ReadTheFile(benchmark::State& state) {
  const std::string& path = DatabaseFile();
  for (auto _ : state) {
    std::string bytes = platform::ReadFile(path);
    benchmark::DoNotOptimize(bytes.data());
  }
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_ReadTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Statistics(benchmark::State& state) {
  Database db;
  DatenbankOeffnen(db, DatabaseFile());
  for (auto _ : state) {
    const catalogue::Statistik s =
        catalogue::StatistikErmitteln(db, "SAMMLUNG.DB", std::chrono::system_clock::now());
    if (s.all.count != kMaxRecords)
      state.SkipWithError("the statistics missed carriers");
    benchmark::DoNotOptimize(s.topArtists.data());
  }
  DatenbankSchliessen(db);
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogueFile(benchmark::State& state) {
  Database db;
  DatenbankOeffnen(db, DatabaseFile());
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string file =
        catalogue::KatalogDatei(db, "SAMMLUNG.DB", std::chrono::system_clock::now());
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  const double database = static_cast<double>(DatenbankLaenge(db));
  DatenbankSchliessen(db);
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["share_of_database"] = static_cast<double>(size) / database;
}
BENCHMARK(BM_CatalogueFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-database") == 0) {
    rf::platform::WriteFileAtomically(argv[2], rf::DatabaseBytes());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
