// The converter's reading of a version 4 file of any length and content: every whole record
// is converted, in order, and nothing else reaches the new file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "common/carrier.h"
#include "converter/convert.h"
#include "fuzz/support.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

// Converts the input twice, once as a whole file and once record by record, and compares the
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const std::string old_bytes(fuzz::AsText(data, size));
  const std::string old_path = fuzz::InputFile("ALT.DB", old_bytes);
  const std::string new_path = fuzz::RunDirectory() + "/RFWIN5.DB";
  // Every input uses the same output name, so the previous result goes first and only this
  // conversion's records are judged.
  platform::RemoveFile(new_path);

  std::ostringstream trace;
  platform::Console console(trace, false);
  const std::uint64_t count = converter::ConvertDatabase(old_path, new_path, console);
  // The division drops a cut-off tail: an input of two and a half records must give 2.
  fuzz::Require(count == size / converter::kOldRecordLength, "every whole record is converted");

  const std::string new_bytes = testing::ReadBytes(new_path);
  fuzz::Require(new_bytes.size() == count * kRecordLength, "the new file holds the records");
  for (std::uint64_t n = 0; n < count; ++n) {
    // The count checked above keeps this fixed-length view inside old_bytes.
    const auto old_record = std::span<const char, converter::kOldRecordLength>(
        old_bytes.data() + n * converter::kOldRecordLength, converter::kOldRecordLength);
    const Carrier converted = converter::ConvertRecord(old_record);
    // Record n must start at n * kRecordLength; the size check above keeps that offset within
    // new_bytes.
    fuzz::Require(new_bytes.compare(n * kRecordLength, kRecordLength, converted.bytes.data(),
                                    kRecordLength) == 0,
                  "a record is converted in its place");
  }
  return 0;
}
