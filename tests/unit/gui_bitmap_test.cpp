// Reading BMP sizes: the depths the service accepts, and files that are broken or cut short,
// which must give no picture rather than a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gui/bitmap_file.h"
#include "gui/headless/headless.h"
#include "gui/service.h"
#include "tests/support/temp_dir.h"

namespace rf::gui {
namespace {

// Stores the low bytes of v in little-endian order, lowest first, as BMP headers need: Put(b, 14,
// 40, 4) writes 28 00 00 00 in hex. It overwrites in place and does not grow b, so at + bytes must
// lie within the string.
void Put(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A complete BMP with a Windows info header.
std::string Bmp(int width, int height, int bits, std::uint32_t compression = 0) {
  // Depths up to 8 bits carry a full colour table of four bytes per entry: 8 bytes for 1 bit, 64
  // for 4 bits, 1024 for 8 bits. At 24 bits the pixels hold the colours themselves, so there is
  // none.
  const std::uint32_t palette = bits <= 8 ? (1u << bits) * 4 : 0;
  // Each pixel row is padded to a multiple of four bytes. 33 pixels of 1 bit give (33 + 31) / 32 =
  // 2 units, so 8 bytes; 3 pixels of 24 bits give 103 / 32 = 3 units, so 12.
  const std::uint32_t row = ((width * bits + 31) / 32) * 4;
  // A negative height marks rows stored from the top down, so the space needed comes from its
  // magnitude while the header below keeps the sign.
  const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
  // 54 is the 14-byte file header plus the 40-byte info header. Every field not set below stays
  // zero, and so do the pixels.
  std::string b(54 + palette + row * rows, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  Put(b, 10, 54 + palette, 4);
  Put(b, 14, 40, 4);
  Put(b, 18, static_cast<std::uint32_t>(width), 4);
  Put(b, 22, static_cast<std::uint32_t>(height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, bits, 2);
  Put(b, 30, compression, 4);
  return b;
}

// The same picture with the 12-byte header of OS/2 bitmaps.
std::string CoreBmp(int width, int height, int bits) {
  // Colour table entries take three bytes here, without the fourth byte that the Windows header's
  // table has.
  const std::uint32_t palette = bits <= 8 ? (1u << bits) * 3 : 0;
  const std::uint32_t row = ((width * bits + 31) / 32) * 4;
  std::string b(26 + palette + row * height, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, 26 + palette, 4);
  Put(b, 14, 12, 4);
  // Width and height are 16-bit fields in this header, which moves planes and depth to 22 and 24.
  // The height must be positive here because it sizes the string directly.
  Put(b, 18, width, 2);
  Put(b, 20, height, 2);
  Put(b, 22, 1, 2);
  Put(b, 24, bits, 2);
  return b;
}

struct SizeCase {
  const char* what;
  std::string bytes;
  std::optional<BitmapSize> size;
};

// GoogleTest prints a failing parameter through this overload, so the report shows the short label
// instead of the raw bytes of the picture.
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.what;
}

class BitmapSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BitmapSizeTest, UncompressedBmpGivesItsSizeAndAnythingElseNone) {
  const auto size = ReadBitmapSize(GetParam().bytes);
  // This has to be an ASSERT: once both sides agree on having a size, the dereferences below are
  // valid for both.
  ASSERT_EQ(size.has_value(), GetParam().size.has_value()) << GetParam().what;
  if (size) {
    EXPECT_EQ(size->width, GetParam().size->width);
    EXPECT_EQ(size->height, GetParam().size->height);
  }
}

// n must not exceed the length, or the unsigned subtraction wraps and substr returns the whole
// string uncut.
std::string Cut(std::string b, std::size_t n) {
  return b.substr(0, b.size() - n);
}
std::string Signature(std::string b) {
  b[0] = 'X';
  return b;
}
std::string HeaderSize(std::string b, std::uint32_t size) {
  Put(b, 14, size, 4);
  return b;
}

// Broken files start from a valid picture with one thing changed. Bmp(3, 4, 24) has 54 + 48 = 102
// bytes, so cutting one leaves a row incomplete. The palette case keeps 60 of the 54 + 1024 bytes
// before the pixels. In 32 bits, 14 + 0xFFFFFFFF wraps to 13 and 14 + 0xFFFFFFF2 to 0, while a
// header size of 41 ends at 55, one byte past the pixel offset 54.
INSTANTIATE_TEST_SUITE_P(
    Files, BitmapSizeTest,
    ::testing::Values(
        SizeCase{"1 bit", Bmp(33, 7, 1), BitmapSize{33, 7}},
        SizeCase{"4 bits", Bmp(5, 3, 4), BitmapSize{5, 3}},
        SizeCase{"8 bits", Bmp(640, 2, 8), BitmapSize{640, 2}},
        SizeCase{"24 bits", Bmp(3, 4, 24), BitmapSize{3, 4}},
        SizeCase{"top-down rows", Bmp(3, -4, 24), BitmapSize{3, 4}},
        SizeCase{"OS/2 header", CoreBmp(9, 2, 8), BitmapSize{9, 2}},
        SizeCase{"empty file", "", std::nullopt},
        SizeCase{"header only", Bmp(3, 4, 24).substr(0, 30), std::nullopt},
        SizeCase{"last row cut short", Cut(Bmp(3, 4, 24), 1), std::nullopt},
        SizeCase{"palette cut short", Bmp(5, 3, 8).substr(0, 60), std::nullopt},
        SizeCase{"not BM", Signature(Bmp(3, 4, 24)), std::nullopt},
        SizeCase{"run-length compressed", Bmp(4, 4, 8, 1), std::nullopt},
        SizeCase{"32 bits", Bmp(2, 2, 32), std::nullopt},
        SizeCase{"zero width", Bmp(0, 2, 24), std::nullopt},
        // 14 + size wraps in 32 bits to a place before the pixels.
        SizeCase{"header size 2^32 - 1", HeaderSize(Bmp(3, 4, 24), 0xFFFFFFFF), std::nullopt},
        SizeCase{"header size 2^32 - 14", HeaderSize(Bmp(5, 3, 8), 0xFFFFFFF2), std::nullopt},
        SizeCase{"header beyond the pixels", HeaderSize(Bmp(3, 4, 24), 41), std::nullopt}));

class LoadBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::UseScenario("");
    InitService("RESOURCE", 1);
  }
  void TearDown() override { ExitService(); }
  testing::TempDir dir_;
  // inside_ is built from dir_.path(), so dir_ must stay declared before it.
  testing::CurrentDirectory inside_{dir_.path()};
};

TEST_F(LoadBitmapTest, PictureInTheCurrentDirectoryLoadsWithItsSize) {
  dir_.Write("BILD.BMP", Bmp(12, 10, 4));
  const Handle picture = LoadBitmapFile("BILD.BMP");
  EXPECT_NE(picture, 0);
  int w = 0, h = 0;
  GetBitmapSize(picture, w, h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 10);
}

TEST_F(LoadBitmapTest, MissingOrBrokenPictureGivesHandleZeroOfSizeZero) {
  // 12 pixels of 24 bits make a 36-byte row, so the full file has 54 + 360 = 414 bytes and this
  // one has 409.
  dir_.Write("KAPUTT.BMP", Cut(Bmp(12, 10, 24), 5));
  ::testing::internal::CaptureStderr();
  const Handle missing = LoadBitmapFile("FEHLT.BMP");
  const Handle broken = LoadBitmapFile("KAPUTT.BMP");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(broken, 0);
  // Starting from 7 shows that GetBitmapSize writes the zeros itself rather than leaving the
  // variables alone.
  int w = 7, h = 7;
  GetBitmapSize(broken, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(errors,
            "GUI service: picture FEHLT.BMP not found\n"
            "GUI service: picture ./KAPUTT.BMP is not an uncompressed BMP of 1, 4, 8 or 24 "
            "bits\n");
  // The start-up draws the missing picture anyway; that must do nothing harmful.
  const Handle window = CreateChildWindow(0, "", 5, 5, w - 35, h - 35);
  // With w and h at 0 the extent passed here is -35 by -35, together with picture handle 0.
  DrawBitmap(window, broken, 5, 5, w - 35, h - 35, kSrcCopy);
  DestroyWindow(window);
}

}  // namespace
}  // namespace rf::gui
