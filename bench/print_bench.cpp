// A whole list of a database (1,000, 8,000 and 32,767 carriers, by artist and title) printed to
// LPT1.PRN, every page question answered yes, beside copying the same bytes from one file to
// another: what the list costs beyond the bytes it writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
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

// What the list of `carriers` printed, kept for the copy.
std::string Printed(int carriers) {
  return Directory() / ("LISTE" + std::to_string(carriers) + ".PRN");
}

// Seconds per print, by carriers, for the copy's comparison.
std::map<int, double>& PrintSeconds() {
  static std::map<int, double> seconds;
  return seconds;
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
  PrintSeconds()[carriers] =
      std::chrono::duration<double>(printing).count() / static_cast<double>(state.iterations());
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
    copying += std::chrono::steady_clock::now() - began;
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(to));
  const double copy =
      std::chrono::duration<double>(copying).count() / static_cast<double>(state.iterations());
  if (const auto print = PrintSeconds().find(carriers); print != PrintSeconds().end())
    state.counters["print_per_copy"] = print->second / copy;
}
BENCHMARK(BM_CopyThePrintedBytes)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rf

BENCHMARK_MAIN();
