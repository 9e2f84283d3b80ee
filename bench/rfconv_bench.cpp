// rfconv on a version 4 database of 32,767 records, progress lines included, beside a plain
// copy of the same file in blocks with its flush: what any conversion costs at least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "converter/convert.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "tests/support/temp_dir.h"

namespace rf::converter {
namespace {

// Swallows the progress lines; formatting them is part of the measured work.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A full version 4 database.
void WriteOldDatabase(const std::string& path) {
  std::string record(kOldRecordLength, ' ');
  std::ofstream out(path, std::ios::binary);
  for (int n = 1; n <= kMaxRecords; ++n) {
    record.replace(25, 30, ("Interpret " + std::to_string(n) + std::string(30, ' ')).substr(0, 30));
    out << record;
  }
}

void BM_RfconvFullDatabase(benchmark::State& state) {
  testing::TempDir dir;
  const std::string old_path = dir / "ALT.DB";
  const std::string new_path = dir / "RFWIN5.DB";
  WriteOldDatabase(old_path);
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

// The same file copied in blocks of 256 records to a new file, flushed as the converter flushes.
void BM_CopyWithFlush(benchmark::State& state) {
  testing::TempDir dir;
  const std::string old_path = dir / "ALT.DB";
  const std::string new_path = dir / "KOPIE.DB";
  WriteOldDatabase(old_path);
  constexpr std::uint64_t kBlock = 256;
  std::vector<char> block(kBlock * kOldRecordLength);
  for (auto _ : state) {
    state.PauseTiming();
    platform::RemoveFile(new_path);
    state.ResumeTiming();
    const platform::RecordFile from(old_path, kOldRecordLength, platform::Access::kReadOnly);
    platform::RecordFile to(new_path, kOldRecordLength);
    const std::uint64_t count = from.Count();
    for (std::uint64_t first = 1; first <= count; first += kBlock) {
      const std::uint64_t n = std::min(kBlock, count - first + 1);
      const std::span<char> part(block.data(), n * kOldRecordLength);
      from.ReadRecords(first, part);
      to.WriteRecords(first, part);
    }
    to.Flush();
  }
  state.SetItemsProcessed(state.iterations() * kMaxRecords);
}
BENCHMARK(BM_CopyWithFlush)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf::converter

BENCHMARK_MAIN();
