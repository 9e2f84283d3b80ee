// The database sort of a full database (32,767 carriers in no order) beside two yardsticks on
// the same disk: copying the file with a flush, and SQLite sorting the same rows by the same key
// into a new table and committing it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/full_database_support.h"
#include "common/cp437.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/files.h"
#include "records/app.h"
#include "records/database_sort.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

// Carriers as a collection grows: media in both cases and none, artists and titles of one to
// four words, umlauts among them, in the order they came.
std::vector<Carrier> Collection() {
  static const char* const kMedia[] = {"CD", "CD", "CD",  "LP",     "LP",      "MC", "cd",
                                       "lp", "",   "DVD", "Single", "MAXI-CD", "DAT"};
  static const char* const kWords[] = {
      "Blaue",  "Nacht",  "Sonne",    "Stern", "Regen",  "Zeit",   "Liebe",   "Straße",
      "Träume", "Über",   "Rock",     "Blues", "Jazz",   "Lieder", "Wind",    "Feuer",
      "Wasser", "Himmel", "Erde",     "Mond",  "Herz",   "Seele",  "Tanz",    "König",
      "Stadt",  "Land",   "Fluss",    "Meer",  "Berge",  "Wälder", "Morgen",  "Abend",
      "alte",   "neue",   "schöne",   "wilde", "stille", "ferne",  "goldene", "dunkle",
      "Band",   "Trio",   "Quartett", "Chor",  "Brüder", "Söhne",  "Freunde", "Kinder"};
  std::mt19937 random(32767);
  auto pick = [&random](const auto& list) { return std::string(list[random() % std::size(list)]); };
  auto words = [&](int most) {
    std::string text = pick(kWords);
    for (int k = static_cast<int>(random() % static_cast<unsigned>(most)); k > 0; --k)
      text += " " + pick(kWords);
    return Utf8ToCp437(text);
  };
  std::vector<Carrier> records(kMaxRecords);
  for (int n = 0; n < kMaxRecords; ++n) {
    Carrier& record = records[static_cast<std::size_t>(n)];
    record.SetText(kTontraeger, pick(kMedia));
    record.SetText(kInterpret, words(3));
    record.SetText(kTitel, words(4));
    record.SetWert(n);
  }
  return records;
}

testing::TempDir& Directory() {
  static testing::TempDir dir;
  return dir;
}

// The unsorted database, made once and synced, so that its pages are clean in the cache.
const std::string& Unsorted() {
  static const std::string path = [] {
    const std::vector<Carrier> records = Collection();
    std::string bytes;
    for (const Carrier& record : records)
      bytes.append(record.bytes.data(), record.bytes.size());
    const std::string name = Directory() / "UNSORTIERT.DB";
    platform::WriteFileAtomically(name, bytes);
    return name;
  }();
  return path;
}

// The command as a person runs it: an App with the database open in its own directory and the
// headless display confirming the notice at the end. Each sort gets the unsorted file afresh.
void BM_DatenbankSortieren(benchmark::State& state) {
  const std::string work = Directory() / "sort";
  std::filesystem::create_directories(work);
  testing::CurrentDirectory inside(work);
  std::ostringstream trace;
  platform::Console console(trace, false);
  records::App app(console);
  app.shell.databaseName = "SAMMLUNG.DB";
  app.shell.databaseDirectory = std::filesystem::canonical(work).string();
  for (auto _ : state) {
    state.PauseTiming();
    platform::CopyFile(Unsorted(), app.shell.databaseName);
    DatenbankOeffnen(app.database, app.shell.databaseName);
    gui::headless::UseScenario("expect dialog \"MESSAGE2\"\nclick 8002\n", "sort.txt");
    gui::InitService("RESOURCE", 1);
    gui::CreateAppWindow(app.shell.baseTitle, 1, 1, 640, 480);
    app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
    trace.str("");
    state.ResumeTiming();

    records::DatenbankSortieren(app);

    state.PauseTiming();
    gui::ExitService();
    state.ResumeTiming();
  }
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_DatenbankSortieren)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a file of this size costs at the least: read, written, synced and put in place under
// its name, the steps the sort also takes for its file.
void BM_CopyWithFlush(benchmark::State& state) {
  const std::string copy = Directory() / "KOPIE.DB";
  for (auto _ : state)
    platform::CopyFile(Unsorted(), copy);
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_CopyWithFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// A table of the same rows, the fields as text and the record as a blob, in a file database
// with its default journal and full sync.
sqlite3* SqliteCopyOfUnsorted() {
  const std::string path = Directory() / "vergleich.sqlite";
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("sqlite3_open " + path);
  bench::Exec(db, "CREATE TABLE carriers(medium TEXT, artist TEXT, title TEXT, record BLOB)");
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO carriers VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
  Database file;
  DatenbankOeffnen(file, Unsorted());
  RecordReader reader(file, 1, SatzAnzahl(file));
  while (const auto record = reader.Next()) {
    const std::string fields[] = {record->Text(kTontraeger), record->Text(kInterpret),
                                  record->Text(kTitel)};
    for (int k = 0; k < 3; ++k)
      bench::BindText(insert, k + 1, fields[k]);
    sqlite3_bind_blob(insert, 4, record->bytes().data(), static_cast<int>(record->bytes().size()),
                      SQLITE_TRANSIENT);
    bench::StepDone(db, insert);
  }
  sqlite3_finalize(insert);
  bench::Exec(db, "COMMIT");
  return db;
}

// The key is ours: medium, artist and title joined by "#", a to z folded (upper() folds ASCII
// only, as the database sort does), compared as bytes.
void BM_SqliteSortIntoNewTable(benchmark::State& state) {
  sqlite3* db = SqliteCopyOfUnsorted();
  for (auto _ : state) {
    state.PauseTiming();
    bench::Exec(db, "DROP TABLE IF EXISTS sorted");
    bench::Exec(db, "VACUUM");
    state.ResumeTiming();

    bench::Exec(db,
                "BEGIN; CREATE TABLE sorted AS SELECT medium, artist, title, record FROM carriers "
                "ORDER BY upper(medium || '#' || artist || '#' || title); COMMIT");
  }
  sqlite3_close(db);
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_SqliteSortIntoNewTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
