// rfconv on a version 4 database of 32,767 records, progress lines included.
#include <benchmark/benchmark.h>

#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "converter/convert.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace rf::converter {
namespace {

// Swallows the progress lines; formatting them is part of the measured work.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_RfconvFullDatabase(benchmark::State& state) {
  testing::TempDir dir;
  const std::string old_path = dir / "ALT.DB";
  const std::string new_path = dir / "RFWIN5.DB";
  {
    std::string record(kOldRecordLength, ' ');
    std::ofstream out(old_path, std::ios::binary);
    for (int n = 1; n <= kMaxRecords; ++n) {
      record.replace(25, 30,
                     ("Interpret " + std::to_string(n) + std::string(30, ' ')).substr(0, 30));
      out << record;
    }
  }
  NullBuffer null;
  std::ostream sink(&null);
  platform::Console console(sink, false);
  for (auto _ : state) {
    state.PauseTiming();
    platform::RemoveFile(new_path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ConvertDatabase(old_path, new_path, console));
  }
  state.SetItemsProcessed(state.iterations() * kMaxRecords);
}
BENCHMARK(BM_RfconvFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::converter

BENCHMARK_MAIN();
