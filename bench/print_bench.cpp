// A whole list of a database (1,000, 8,000 and 32,767 carriers, by artist and title) printed to
// LPT1.PRN, every page question answered yes, beside four yardsticks in the same run: copying
// the same bytes from one file to another; writing them a page at a time, as the job must,
// since every page question sends what is printed first; the list's sort alone; and SQLite
// ordering the same carriers and writing their lines a page at a time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/full_database_support.h"
#include "common/carrier.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/files.h"
#include "printing/app.h"
#include "printing/grouped_lists.h"
#include "records/database_sort.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

constexpr int kPerPage = 24;  // two lines each in the list by artist and title

int Pages(int carriers) {
  return (carriers + kPerPage - 1) / kPerPage;
}

testing::TempDir& Directory() {
  static testing::TempDir dir;
  return dir;
}

// `carriers` carriers with medium, genre, artist, title and label filled, in no order of the
// list.
std::string DatabaseFile(int carriers) {
  static std::map<int, std::string> made;
  std::string& path = made[carriers];
  if (path.empty()) {
    static const char* const kMedia[] = {"CD", "LP", "MC", "Single", "MAXI-CD"};
    static const char* const kGenres[] = {"Rock", "Pop", "Jazz", "Klassik", "Blues"};
    std::string bytes;
    for (int n = 0; n < carriers; ++n) {
      Carrier record;
      const int k = static_cast<int>((static_cast<std::int64_t>(n) * 7919) % carriers);
      record.SetText(kTontraeger, kMedia[n % 5]);
      record.SetText(kMusikart, kGenres[n % 5]);
      record.SetText(kInterpret, "Interpret " + std::to_string(k));
      record.SetText(kTitel, "Titel " + std::to_string(n) + " der Sammlung");
      record.SetText(kLabel, "Label " + std::to_string(n % 40));
      bytes.append(record.bytes.data(), record.bytes.size());
    }
    path = "SAMMLUNG" + std::to_string(carriers) + ".DB";
    platform::WriteFileAtomically(Directory() / path, bytes);
  }
  return path;
}

std::string Spool() {
  return Directory() / "LPT1.PRN";
}

// `path` made anew for writing at its end, as the port opens LPT1.PRN.
int NewFile(const std::string& path) {
  std::filesystem::remove(path);
  const int out = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (out < 0)
    throw std::runtime_error("open " + path);
  return out;
}

void WriteAll(int out, std::string_view bytes, const std::string& path) {
  if (::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("write " + path);
}

// What the list of `carriers` printed, kept for the copy.
std::string Printed(int carriers) {
  return Directory() / ("LISTE" + std::to_string(carriers) + ".PRN");
}

// Seconds per run of each benchmark, by carriers, for the comparisons.
struct Seconds {
  std::map<int, double> print, copy, pagedWrite, sort;
};

Seconds& Measured() {
  static Seconds seconds;
  return seconds;
}

double PerIteration(std::chrono::steady_clock::duration total, const benchmark::State& state) {
  return std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
}

// `numerator` against `denominator` for `carriers`, when both were measured.
void Ratio(benchmark::State& state, const char* name, const std::map<int, double>& numerator,
           const std::map<int, double>& denominator, int carriers) {
  const auto top = numerator.find(carriers);
  const auto bottom = denominator.find(carriers);
  if (top != numerator.end() && bottom != denominator.end())
    state.counters[name] = top->second / bottom->second;
}

// Every page question after the first (the list options ask that one) and the closing notice.
std::string Answers(int carriers) {
  std::string scenario;
  for (int page = 2; page <= Pages(carriers); ++page)
    scenario += "expect dialog \"JN\"\nclick 1002\n";
  return scenario + "expect dialog \"MESSAGE2\"\nclick 8002\n";
}

void BM_PrintWholeList(benchmark::State& state) {
  const int carriers = static_cast<int>(state.range(0));
  ::unsetenv("LPT1");
  std::filesystem::current_path(Directory().path());
  std::ostringstream trace;
  platform::Console console(trace, false);
  printing::App app(console);
  app.shell.applicationDirectory = Directory().path();
  app.shell.databaseName = DatabaseFile(carriers);
  DatenbankOeffnen(app.database, app.shell.databaseName);
  const std::string answers = Answers(carriers);
  std::chrono::steady_clock::duration printing{};
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(Spool());
    gui::headless::UseScenario(answers, "print.txt");
    gui::InitService("RESOURCE", 1);
    gui::CreateAppWindow(app.shell.baseTitle, 1, 1, 640, 480);
    app.shell.dialogModule = gui::LoadResourceFile("RFWIN.RC");
    app.printJob.grouping = "STANDARD1";
    app.printJob.mode = "IT";
    app.printJob.title = "PLATTEN-LISTE";
    app.printJob.startPosition = 0;
    app.printJob.aborted = false;
    app.printJob.pageNumber = 1;
    app.printJob.lineCount = 0;
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    printing::PrintGroupedList(app);
    printing += std::chrono::steady_clock::now() - began;
    state.PauseTiming();
    gui::ExitService();
    state.ResumeTiming();
  }
  if (app.printJob.aborted || app.printJob.pageNumber != Pages(carriers)) {
    state.SkipWithError("the list did not print to its end");
    return;
  }
  std::filesystem::rename(Spool(), Printed(carriers));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Printed(carriers)));
  state.SetItemsProcessed(state.iterations() * carriers);
  Measured().print[carriers] = PerIteration(printing, state);
}

constexpr int kSizes[] = {1000, 8000, kMaxRecords};

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int carriers : kSizes)
    b->Arg(carriers);
}
BENCHMARK(BM_PrintWholeList)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's bytes read from one file and written to another in pieces of 64 KiB: what any
// program that prints them must at least spend. `print_per_copy` is the print of the same
// list above against this.
void BM_CopyThePrintedBytes(benchmark::State& state) {
  const int carriers = static_cast<int>(state.range(0));
  const std::string from = Printed(carriers);
  if (!std::filesystem::exists(from)) {
    state.SkipWithError("no list printed before");
    return;
  }
  const std::string to = Directory() / "KOPIE.PRN";
  std::string piece(64 * 1024, '\0');
  std::chrono::steady_clock::duration copying{};
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const int out = NewFile(to);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
      throw std::runtime_error("open " + from);
    for (;;) {
      const ssize_t got = ::read(in, piece.data(), piece.size());
      if (got <= 0)
        break;
      WriteAll(out, std::string_view(piece).substr(0, static_cast<std::size_t>(got)), to);
    }
    ::close(in);
    ::close(out);
    copying += std::chrono::steady_clock::now() - began;
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(to));
  Measured().copy[carriers] = PerIteration(copying, state);
  Ratio(state, "print_per_copy", Measured().print, Measured().copy, carriers);
}
BENCHMARK(BM_CopyThePrintedBytes)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's bytes written to a new file in one write per page, cut after each form feed: the
// job sends what it printed before every page question, so that a person who answers sees the
// page, and a job ended there leaves it on the target.
void BM_WriteThePrintedPages(benchmark::State& state) {
  const int carriers = static_cast<int>(state.range(0));
  const std::string from = Printed(carriers);
  if (!std::filesystem::exists(from)) {
    state.SkipWithError("no list printed before");
    return;
  }
  const std::string bytes = platform::ReadFile(from);
  const std::string to = Directory() / "SEITEN.PRN";
  std::size_t writes = 0;
  std::chrono::steady_clock::duration writing{};
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const int out = NewFile(to);
    writes = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t feed = bytes.find('\f', at);
      const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
      WriteAll(out, std::string_view(bytes).substr(at, end - at), to);
      ++writes;
      at = end;
    }
    ::close(out);
    writing += std::chrono::steady_clock::now() - began;
  }
  state.counters["writes"] = static_cast<double>(writes);
  Measured().pagedWrite[carriers] = PerIteration(writing, state);
  Ratio(state, "per_copy", Measured().pagedWrite, Measured().copy, carriers);
  Ratio(state, "print_per_paged_write", Measured().print, Measured().pagedWrite, carriers);
}
BENCHMARK(BM_WriteThePrintedPages)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's order by artist and title alone, as the job makes it first. `floor_per_copy` is
// this sort and the page by page write together against the copy: what the job cannot go
// below while it sorts and asks after every page.
void BM_SortTheList(benchmark::State& state) {
  const int carriers = static_cast<int>(state.range(0));
  std::ostringstream trace;
  platform::Console console(trace, false);
  printing::App app(console);
  DatenbankOeffnen(app.database, Directory() / DatabaseFile(carriers));
  std::chrono::steady_clock::duration sorting{};
  for (auto _ : state) {
    app.records.sortMode = "NORMAL1";
    const auto began = std::chrono::steady_clock::now();
    records::ListeSortieren(app);
    sorting += std::chrono::steady_clock::now() - began;
  }
  // The order holds every carrier once.
  const auto& index = app.records.recordIndex;
  std::vector<std::int16_t> order(index.begin() + 1, index.begin() + 1 + carriers);
  std::sort(order.begin(), order.end());
  std::vector<std::int16_t> every(order.size());
  std::iota(every.begin(), every.end(), std::int16_t{1});
  if (order != every) {
    state.SkipWithError("the list's order lacks carriers");
    return;
  }
  state.SetItemsProcessed(state.iterations() * carriers);
  auto& measured = Measured();
  measured.sort[carriers] = PerIteration(sorting, state);
  if (measured.pagedWrite.contains(carriers) && measured.copy.contains(carriers)) {
    state.counters["floor_per_copy"] =
        (measured.sort[carriers] + measured.pagedWrite[carriers]) / measured.copy[carriers];
  }
}
BENCHMARK(BM_SortTheList)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same carriers in a SQLite table; each run orders them by artist and title joined and
// upper-cased, the list's key (the generated texts are ASCII, which SQLite's upper() folds as
// the list does), and writes two lines for each, one write per page of 24.
void BM_SqliteListToFile(benchmark::State& state) {
  const int carriers = static_cast<int>(state.range(0));
  const std::string path = Directory() / ("liste" + std::to_string(carriers) + ".sqlite");
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    throw std::runtime_error("sqlite3_open " + path);
  bench::Exec(db,
              "CREATE TABLE carriers(medium TEXT, genre TEXT, artist TEXT, title TEXT, "
              "label TEXT)");
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO carriers VALUES(?, ?, ?, ?, ?)", -1, &insert, nullptr);
  Database file;
  DatenbankOeffnen(file, Directory() / DatabaseFile(carriers));
  RecordReader reader(file, 1, SatzAnzahl(file));
  while (const auto record = reader.Next()) {
    const std::string fields[] = {record->Text(kTontraeger), record->Text(kMusikart),
                                  record->Text(kInterpret), record->Text(kTitel),
                                  record->Text(kLabel)};
    for (int k = 0; k < 5; ++k)
      bench::BindText(insert, k + 1, fields[k]);
    bench::StepDone(db, insert);
  }
  sqlite3_finalize(insert);
  bench::Exec(db, "COMMIT");

  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT artist, title, medium, genre, label FROM carriers "
                     "ORDER BY upper(artist || title)",
                     -1, &select, nullptr);
  const std::string to = Directory() / "SQLITE.PRN";
  std::string page;
  char line[256];
  int rows = 0;
  std::chrono::steady_clock::duration listing{};
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    const int out = NewFile(to);
    const auto flush = [&] {
      WriteAll(out, page, to);
      page.clear();
    };
    rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      const auto text = [&](int column) {
        return reinterpret_cast<const char*>(sqlite3_column_text(select, column));
      };
      const int size = std::snprintf(line, sizeof line, "%-30s %-40s\r\n    %-8s %-10s %-20s\r\n",
                                     text(0), text(1), text(2), text(3), text(4));
      page.append(line, static_cast<std::size_t>(std::min<int>(size, sizeof line - 1)));
      if (++rows % kPerPage == 0) {
        page += "\f\r\n";
        flush();
      }
    }
    flush();
    sqlite3_reset(select);
    ::close(out);
    listing += std::chrono::steady_clock::now() - began;
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (rows != carriers) {
    state.SkipWithError("SQLite listed another number of carriers");
    return;
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(to));
  std::map<int, double> sqlite{{carriers, PerIteration(listing, state)}};
  Ratio(state, "print_per_sqlite", Measured().print, sqlite, carriers);
  Ratio(state, "per_copy", sqlite, Measured().copy, carriers);
}
BENCHMARK(BM_SqliteListToFile)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
