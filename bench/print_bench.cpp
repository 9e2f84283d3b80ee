// A whole list of a full database (32,767 carriers, by artist and title) printed to LPT1.PRN,
// every page question answered yes, beside copying the same bytes from one file to another:
// what the list costs beyond the bytes it writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/carrier.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/files.h"
#include "printing/app.h"
#include "printing/grouped_lists.h"
#include "store/record_store.h"
#include "tests/support/temp_dir.h"

namespace rf {
namespace {

constexpr int kPerPage = 24;  // two lines each in the list by artist and title
constexpr int kPages = (kMaxRecords + kPerPage - 1) / kPerPage;

testing::TempDir& Directory() {
  static testing::TempDir dir;
  return dir;
}

// Carriers with medium, genre, artist, title and label filled, in no order of the list.
const std::string& DatabaseFile() {
  static const std::string path = [] {
    static const char* const kMedia[] = {"CD", "LP", "MC", "Single", "MAXI-CD"};
    static const char* const kGenres[] = {"Rock", "Pop", "Jazz", "Klassik", "Blues"};
    std::string bytes;
    for (int n = 0; n < kMaxRecords; ++n) {
      Carrier record;
      const int k = (n * 7919) % kMaxRecords;
      record.SetText(kTontraeger, kMedia[n % 5]);
      record.SetText(kMusikart, kGenres[n % 5]);
      record.SetText(kInterpret, "Interpret " + std::to_string(k));
      record.SetText(kTitel, "Titel " + std::to_string(n) + " der Sammlung");
      record.SetText(kLabel, "Label " + std::to_string(n % 40));
      bytes.append(record.bytes.data(), record.bytes.size());
    }
    const std::string name = Directory() / "SAMMLUNG.DB";
    platform::WriteFileAtomically(name, bytes);
    return name;
  }();
  return path;
}

std::string Spool() {
  return Directory() / "LPT1.PRN";
}

// Every page question after the first (the list options ask that one) and the closing notice.
std::string Answers() {
  std::string scenario;
  for (int page = 2; page <= kPages; ++page)
    scenario += "expect dialog \"JN\"\nclick 1002\n";
  return scenario + "expect dialog \"MESSAGE2\"\nclick 8002\n";
}

void BM_PrintWholeList(benchmark::State& state) {
  ::unsetenv("LPT1");
  std::filesystem::current_path(Directory().path());
  std::ostringstream trace;
  platform::Console console(trace, false);
  printing::App app(console);
  app.shell.applicationDirectory = Directory().path();
  app.shell.databaseName = "SAMMLUNG.DB";
  DatenbankOeffnen(app.database, DatabaseFile());
  const std::string answers = Answers();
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
    printing::PrintGroupedList(app);
    state.PauseTiming();
    gui::ExitService();
    state.ResumeTiming();
  }
  if (app.printJob.aborted || app.printJob.pageNumber != kPages)
    state.SkipWithError("the list did not print to its end");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Spool()));
  state.SetItemsProcessed(state.iterations() * kMaxRecords);
}
BENCHMARK(BM_PrintWholeList)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's bytes read from one file and written to another in pieces of 64 KiB: what any
// program that prints them must at least spend.
void BM_CopyThePrintedBytes(benchmark::State& state) {
  const std::string from = Spool();
  if (!std::filesystem::exists(from)) {
    state.SkipWithError("no list printed before");
    return;
  }
  const std::string to = Directory() / "KOPIE.PRN";
  std::string piece(64 * 1024, '\0');
  for (auto _ : state) {
    std::filesystem::remove(to);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (in < 0 || out < 0)
      throw std::runtime_error("open " + from + " or " + to);
    for (;;) {
      const ssize_t got = ::read(in, piece.data(), piece.size());
      if (got <= 0)
        break;
      if (::write(out, piece.data(), static_cast<std::size_t>(got)) != got)
        throw std::runtime_error("write " + to);
    }
    ::close(in);
    ::close(out);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(to));
}
BENCHMARK(BM_CopyThePrintedBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
