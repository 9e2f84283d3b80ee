// The search over a full database (32,767 carriers with ASCII texts) for three sets of
// criteria, beside yardsticks: SQLite answering the same question over the same rows, reading
// the file into memory, and the search's block reads alone. SQLite's upper() folds ASCII only,
// which on ASCII texts is the catalogue's rule, so both must find the same carriers; the benchmark
// stops if they do not.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/full_database_support.h"
#include "bench/generated_collection.h"
#include "common/media.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "search/app.h"
#include "search/carrier_list.h"
#include "search/ids/plattenauswahl.h"
#include "search/ids/plattensuchen.h"
#include "search/list_line.h"
#include "search/search_engine.h"
#include "shell/dialog_loop.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

testing::TempDir& Directory() {
  static testing::TempDir dir;
  return dir;
}

const std::vector<Carrier>& Records() {
  static const std::vector<Carrier> records = bench::GeneratedCollection();
  return records;
}

// The database file, written once and synced, so that its pages are clean in the cache.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    std::string bytes;
    for (const Carrier& record : Records())
      bytes.append(record.bytes.data(), record.bytes.size());
    const std::string name = Directory() / "SAMMLUNG.DB";
    platform::WriteFileAtomically(name, bytes);
    return name;
  }();
  return path;
}

// The three questions: the criteria as typed, and the same as SQLite's condition.
struct Question {
  const char* name;
  search::TypedCriteria typed;
  const char* where;
};

std::string Tracks(const std::string& criterion) {
  std::string where;
  for (int k = 1; k <= kTrackCount; ++k) {
    where += std::string(k > 1 ? " OR " : "(") + "instr(upper(t" + std::to_string(k) + "), '" +
             criterion + "') > 0";
  }
  return where + ")";
}

const std::vector<Question>& Questions() {
  static const std::vector<Question> questions = [] {
    static const std::string tracks = Tracks("YESTERDAY");
    static const std::string all =
        "upper(medium) = 'CD' AND instr(upper(artist), 'AN') > 0 AND "
        "instr(upper(title), 'LOVE') > 0 AND " +
        Tracks("NIGHT") + " AND instr(upper(label), 'NOTE') > 0";
    return std::vector<Question>{
        {"artist", {.artist = "king"}, "instr(upper(artist), 'KING') > 0"},
        {"track", {.track = "yesterday"}, tracks.c_str()},
        {"all five",
         {.medium = "CD", .artist = "an", .title = "love", .track = "night", .label = "note"},
         all.c_str()},
    };
  }();
  return questions;
}

// An App with the full database open and the search dialog holding the question's criteria.
class SearchFixture {
 public:
  explicit SearchFixture(const search::TypedCriteria& typed)
      : console_(trace_, false), app_(console_) {
    gui::headless::UseScenario("", "search.txt");
    gui::InitService("RESOURCE", 1);
    gui::CreateAppWindow(app_.shell.baseTitle, 1, 1, 640, 480);
    app_.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
    DatenbankOeffnen(app_.database, DatabaseFile());
    dialog_ = shell::OpenDialog(app_, "PLATTENSUCHEN");
    namespace ids = search::plattensuchen;
    for (std::size_t k = 0; k < std::size(ids::kMedia); ++k) {
      if (typed.medium == kMediumNames[k]) {
        gui::SetCheck(gui::GetControl(dialog_, ids::kNoMedium), 0);
        gui::SetCheck(gui::GetControl(dialog_, ids::kMedia[k]), 1);
      }
    }
    gui::SetWindowText(gui::GetControl(dialog_, ids::kArtist), typed.artist);
    gui::SetWindowText(gui::GetControl(dialog_, ids::kTitle), typed.title);
    gui::SetWindowText(gui::GetControl(dialog_, ids::kTrack), typed.track);
    gui::SetWindowText(gui::GetControl(dialog_, ids::kLabel), typed.label);
  }
  ~SearchFixture() { gui::ExitService(); }

  void Run() {
    trace_.str("");
    search::RunSearch(app_, dialog_);
  }
  const search::App& result() const { return app_; }
  // The database opened afresh, as after the person opened it: the next search maps it anew.
  void Reopen() { DatenbankOeffnen(app_.database, DatabaseFile()); }

 private:
  std::ostringstream trace_;
  platform::Console console_;
  search::App app_;
  gui::Handle dialog_ = 0;
};

// The same rows in a file database, each field a text column without its trailing blanks as
// the catalogue compares it, the tracks as t1 to t18.
sqlite3* Sqlite() {
  static sqlite3* const db = [] {
    const std::string path = Directory() / "vergleich.sqlite";
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
      throw std::runtime_error("sqlite3_open " + path);
    std::string columns = "medium TEXT, artist TEXT, title TEXT, label TEXT, wert INTEGER";
    std::string places = "?, ?, ?, ?, ?";
    for (int k = 1; k <= kTrackCount; ++k) {
      columns += ", t" + std::to_string(k) + " TEXT";
      places += ", ?";
    }
    bench::Exec(db, "CREATE TABLE carriers(" + columns + ")");
    bench::Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO carriers VALUES(" + places + ")").c_str(), -1, &insert,
                       nullptr);
    for (const Carrier& record : Records()) {
      std::vector<std::string> texts = {record.Text(kTontraeger), record.Text(kInterpret),
                                        record.Text(kTitel), record.Text(kLabel)};
      for (int k = 1; k <= kTrackCount; ++k)
        texts.push_back(record.Text(Einzeltitel(k)));
      for (std::size_t k = 0; k < texts.size(); ++k)
        bench::BindText(insert, static_cast<int>(k < 4 ? k + 1 : k + 2), texts[k]);
      sqlite3_bind_int64(insert, 5, record.Wert());
      bench::StepDone(db, insert);
    }
    sqlite3_finalize(insert);
    bench::Exec(db, "COMMIT");
    return db;
  }();
  return db;
}

// The hits in record order and their total, as the search keeps them.
struct Answer {
  std::vector<std::int16_t> hits;
  std::int64_t total = 0;
};

void Ask(sqlite3_stmt* query, Answer& answer) {
  answer.hits.clear();
  answer.total = 0;
  while (sqlite3_step(query) == SQLITE_ROW) {
    answer.hits.push_back(static_cast<std::int16_t>(sqlite3_column_int(query, 0)));
    answer.total += sqlite3_column_int64(query, 1);
  }
  sqlite3_reset(query);
}

sqlite3_stmt* Prepare(const Question& question) {
  sqlite3_stmt* query = nullptr;
  const std::string sql =
      std::string("SELECT rowid, wert FROM carriers WHERE ") + question.where + " ORDER BY rowid";
  if (sqlite3_prepare_v2(Sqlite(), sql.c_str(), -1, &query, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(Sqlite()));
  return query;
}

// Page faults of this process so far that the system served from memory.
long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_RunSearch(benchmark::State& state) {
  const Question& question = Questions()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(question.name);
  SearchFixture dialog(question.typed);
  // The same question to SQLite first: both must find the same carriers with the same total.
  sqlite3_stmt* query = Prepare(question);
  Answer expected;
  Ask(query, expected);
  sqlite3_finalize(query);
  dialog.Run();
  const search::App& got = dialog.result();
  const std::vector<std::int16_t> hits(got.records.recordIndex.begin() + 1,
                                       got.records.recordIndex.begin() + 1 + got.search.hitCount);
  if (hits != expected.hits || got.search.totalValue != expected.total || hits.empty()) {
    state.SkipWithError(("RunSearch found " + std::to_string(hits.size()) + ", SQLite " +
                         std::to_string(expected.hits.size()))
                            .c_str());
    return;
  }
  const bool reopened = state.range(1) != 0;
  if (reopened)
    state.SetLabel(std::string(question.name) + ", each search the first after opening");
  const long faults = MinorFaults();
  for (auto _ : state) {
    if (reopened) {
      state.PauseTiming();
      dialog.Reopen();
      state.ResumeTiming();
    }
    dialog.Run();
  }
  state.counters["hits"] = static_cast<double>(got.search.hitCount);
  state.counters["page_faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faults),
                                                     benchmark::Counter::kAvgIterations);
  bench::SetFullDatabaseCounters(state);
}
// Searches one after the other on the open database, which keep the file's mapping, and each
// the first after the database was opened, which maps it.
BENCHMARK(BM_RunSearch)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SqliteSameQuestion(benchmark::State& state) {
  const Question& question = Questions()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(question.name);
  sqlite3_stmt* query = Prepare(question);
  Answer answer;
  for (auto _ : state) {
    Ask(query, answer);
    benchmark::DoNotOptimize(answer.total);
  }
  sqlite3_finalize(query);
  state.counters["hits"] = static_cast<double>(answer.hits.size());
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_SqliteSameQuestion)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole file into memory with one read: what any search over it costs at the least.
void BM_ReadFileIntoMemory(benchmark::State& state) {
  const platform::RecordFile file(DatabaseFile(), kRecordLength, platform::Access::kReadOnly);
  std::vector<char> bytes(file.Count() * kRecordLength);
  for (auto _ : state) {
    file.ReadRecords(1, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_ReadFileIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The search's own reads without its tests: every record through the record store's block
// reader, the floor of any pass that reads the file this way.
void BM_RecordReaderAlone(benchmark::State& state) {
  Database db;
  DatenbankOeffnen(db, DatabaseFile());
  for (auto _ : state) {
    std::int64_t total = 0;
    RecordReader reader(db, 1, SatzAnzahl(db));
    while (const auto record = reader.Next())
      total += record->bytes()[kInterpret.offset];
    benchmark::DoNotOptimize(total);
  }
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_RecordReaderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lines of the carrier lists filled in-process, against reading the file above: "Auswahl"
// lists every record in record order; the start record list and the result list go through
// the record index, here every record in a shuffled order as a sort leaves them.
void BM_FillCarrierList(benchmark::State& state) {
  const bool indexed = state.range(0) == 1;
  state.SetLabel(indexed ? "by index" : "in record order");
  std::ostringstream trace;
  platform::Console console(trace, false);
  search::App app(console);
  gui::headless::UseScenario("", "list.txt");
  gui::InitService("RESOURCE", 1);
  gui::CreateAppWindow(app.shell.baseTitle, 1, 1, 640, 480);
  app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
  DatenbankOeffnen(app.database, DatabaseFile());
  const gui::Handle dialog = shell::OpenDialog(app, "PLATTENAUSWAHL");
  const gui::Handle list = gui::GetControl(dialog, search::plattenauswahl::kLines);
  std::vector<int> order(kMaxRecords + 1);
  for (int n = 0; n <= kMaxRecords; ++n)
    order[static_cast<std::size_t>(n)] = n;
  if (indexed)
    std::shuffle(order.begin() + 1, order.end(), std::mt19937(19));
  for (auto _ : state) {
    search::FillCarrierList(
        app, list, kMaxRecords,
        [&order](int position) { return order[static_cast<std::size_t>(position)]; },
        [](const Carrier& record) { return search::ListLine(record); });
  }
  std::string room(search::plattenauswahl::kLineWidth, ' ');
  if (gui::ListGetText(list, kMaxRecords - 1, room) < 0 ||
      gui::ListGetText(list, kMaxRecords, room) >= 0)
    state.SkipWithError("the list does not hold every record");
  gui::ExitService();
  bench::SetFullDatabaseCounters(state);
}
BENCHMARK(BM_FillCarrierList)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
