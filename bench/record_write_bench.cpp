// Saving single carriers as the entry and change dialogs do: an overwrite in place and an append
// at the end, each the write of the record, what keeps a failed write from leaving part of a
// record behind, and the flush that puts it on the disk before the program says it is saved.
// Beside them, in the same run and on the same disk: the same writes unflushed, as a work file
// takes them (the difference is what the flush costs), the bare write and fdatasync of 892
// bytes (the least a durable record costs here), and SQLite saving a row of the record with a
// durable commit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/full_database_support.h"
#include "platform/record_file.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

using platform::Durability;

constexpr int kRecords = 1000;

void BM_SatzSchreibenOverwrite(benchmark::State& state, Durability durability) {
  testing::TempDir dir;
  Database db;
  DatenbankOeffnen(db, dir / "AENDERN.DB", durability);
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
BENCHMARK_CAPTURE(BM_SatzSchreibenOverwrite, flushed, Durability::kEachWrite)->UseRealTime();
BENCHMARK_CAPTURE(BM_SatzSchreibenOverwrite, unflushed, Durability::kAtFlush)->UseRealTime();

void BM_SatzSchreibenAppend(benchmark::State& state, Durability durability) {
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
      DatenbankOeffnen(db, dir / "NEU.DB", durability);
      n = 0;
      state.ResumeTiming();
    }
    SatzSchreiben(db, static_cast<std::int16_t>(++n), record);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SatzSchreibenAppend, flushed, Durability::kEachWrite)->UseRealTime();
BENCHMARK_CAPTURE(BM_SatzSchreibenAppend, unflushed, Durability::kAtFlush)->UseRealTime();

// The floor: one pwrite of the record and one fdatasync, nothing else; `append` writes each
// record past the last, in a fresh file every kRecords records as above.
void BM_PwriteAndFdatasync(benchmark::State& state, bool append) {
  testing::TempDir dir;
  const std::string path = dir / "ROH.DB";
  Carrier record;
  int fd = -1;
  int n = kRecords;
  for (auto _ : state) {
    if (n == kRecords) {
      state.PauseTiming();
      if (fd >= 0)
        ::close(fd);
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0)
        throw std::runtime_error("open " + path);
      if (!append) {
        for (int k = 0; k < kRecords; ++k) {
          if (::pwrite(fd, record.bytes.data(), kRecordLength, k * kRecordLength) < 0)
            throw std::runtime_error("pwrite " + path);
        }
        ::fdatasync(fd);
      }
      n = 0;
      state.ResumeTiming();
    }
    record.SetWert(n);
    const auto offset = static_cast<off_t>(n++) * static_cast<off_t>(kRecordLength);
    if (::pwrite(fd, record.bytes.data(), kRecordLength, offset) < 0 || ::fdatasync(fd) != 0)
      throw std::runtime_error("pwrite and fdatasync " + path);
  }
  if (fd >= 0)
    ::close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_PwriteAndFdatasync, overwrite, false)->UseRealTime();
BENCHMARK_CAPTURE(BM_PwriteAndFdatasync, append, true)->UseRealTime();

// A table of records, one blob per row, each saved in a transaction of its own that is durable
// when it commits (write-ahead log, full sync): the cheapest durable commit SQLite offers.
void BM_SqliteSave(benchmark::State& state, bool append) {
  testing::TempDir dir;
  const std::string path = dir / "vergleich.sqlite";
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("sqlite3_open " + path);
  bench::Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL");
  bench::Exec(db, "CREATE TABLE carriers(number INTEGER PRIMARY KEY, record BLOB)");
  bench::Exec(db, "BEGIN");
  const std::string zeros = "zeroblob(" + std::to_string(kRecordLength) + ")";
  for (int k = 1; k <= kRecords; ++k)
    bench::Exec(db, "INSERT INTO carriers VALUES(" + std::to_string(k) + ", " + zeros + ")");
  bench::Exec(db, "COMMIT");
  sqlite3_stmt* save = nullptr;
  sqlite3_prepare_v2(db,
                     append ? "INSERT INTO carriers(record) VALUES(?2)"
                            : "UPDATE carriers SET record = ?2 WHERE number = ?1",
                     -1, &save, nullptr);
  // Each save changes the row: SQLite writes nothing for a row that stays as it was.
  Carrier record;
  int n = 0;
  for (auto _ : state) {
    record.SetWert(n);
    sqlite3_bind_int(save, 1, n++ % kRecords + 1);
    sqlite3_bind_blob(save, 2, record.bytes.data(), static_cast<int>(kRecordLength), SQLITE_STATIC);
    bench::StepDone(db, save);
  }
  sqlite3_finalize(save);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_SqliteSave, overwrite, false)->UseRealTime();
BENCHMARK_CAPTURE(BM_SqliteSave, append, true)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
