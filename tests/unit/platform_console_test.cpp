// The console: UTF-8 on output, cursor control on a terminal only, plain lines otherwise.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/cp437.h"

namespace rf::platform {
namespace {

TEST(Console, ConvertsCp437ToUtf8) {
  std::ostringstream out;
  Console console(out, false);
  console.WriteLine("Satzlänge:"_cp);
  console.Write("┌─┐ ß"_cp);
  EXPECT_EQ(out.str(), "Satzlänge:\n┌─┐ ß");
}

// Counts what reaches the device, as a pipe would pass it on.
class DeviceBuffer : public std::stringbuf {
 public:
  std::string delivered;

 protected:
  // The stream calls this on a flush. Text merely sitting in the buffer does not show in
  // delivered, so the test fails if a line is written without flushing.
  int sync() override {
    delivered = str();
    return 0;
  }
};

TEST(Console, EveryTraceLineReachesAPipeAtOnce) {
  DeviceBuffer device;
  std::ostream pipe(&device);
  Console console(pipe, false);
  console.WriteLine("Satzlänge:  892"_cp);
  EXPECT_EQ(device.delivered, "Satzlänge:  892\n");
  console.WriteLine("Druckerdatei: /x/drucker.dat");
  EXPECT_EQ(device.delivered, "Satzlänge:  892\nDruckerdatei: /x/drucker.dat\n");
}

TEST(Console, OnATerminalClearsAndPositions) {
  std::ostringstream out;
  Console console(out, true);
  console.Clear();
  console.MoveTo(10, 2);
  console.Write("Lese");
  console.MoveTo(14, 10);
  console.WriteLine("fertig");
  // MoveTo takes the row first, then the column, both counted from 1: MoveTo(10, 2) becomes
  // ESC[10;2H.
  EXPECT_EQ(out.str(), "\x1b[2J\x1b[H\x1b[10;2HLese\x1b[14;10Hfertig\n");
}

TEST(Console, WithoutATerminalPlacedTextsBecomePlainLines) {
  std::ostringstream out;
  Console console(out, false);
  console.Clear();
  console.MoveTo(1, 1);
  console.Write("eins");
  console.MoveTo(2, 1);
  console.Write("zwei");
  console.MoveTo(3, 5);
  console.WriteLine("drei");
  console.MoveTo(4, 1);
  console.WriteLine("");
  // Clear leaves no trace, and MoveTo only ends a line still open: after "eins" it adds the line
  // end, after WriteLine("drei") it adds none. The second \n at the end is the empty WriteLine.
  EXPECT_EQ(out.str(), "eins\nzwei\ndrei\n\n");
}

TEST(Console, ControlBytesOfATextCannotDriveTheTerminal) {
  for (bool terminal : {false, true}) {
    std::ostringstream out;
    Console console(out, terminal);
    // The length is given because the text holds a NUL, where a plain literal would stop. ESC,
    // NUL, BEL and DEL each become one space; tab, CR and LF pass.
    console.Write(std::string("A\x1b[2J\0B\x07\x7F\tC\r\n", 13));
    EXPECT_EQ(out.str(), "A [2J B  \tC\r\n") << terminal;
  }
}

}  // namespace
}  // namespace rf::platform
