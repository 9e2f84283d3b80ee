// The BMP header: a 14-byte file header, then a 12-byte OS/2 core header or a Windows info
// header of 40 bytes or more, then a palette for up to 8 bits, then rows padded to 4 bytes.
#include "gui/bitmap_file.h"

#include <cstdint>
#include <cstdlib>

namespace rf::gui {
namespace {

std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

}  // namespace

std::optional<BitmapSize> ReadBitmapSize(std::string_view b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
    return std::nullopt;
  const std::uint32_t pixels_at = Le(b, 10, 4);
  // In 64 bits: a header size near 2^32 must not wrap 14 + header past the pixels.
  const std::uint64_t header = Le(b, 14, 4);
  std::int64_t width = 0, height = 0;
  std::uint32_t planes = 0, bits = 0, compression = 0, colours = 0;
  std::uint32_t palette_entry = 4;
  if (header == 12) {
    width = Le(b, 18, 2);
    height = Le(b, 20, 2);
    planes = Le(b, 22, 2);
    bits = Le(b, 24, 2);
    palette_entry = 3;
  } else if (header >= 40 && b.size() >= 14 + std::size_t{40}) {
    width = static_cast<std::int32_t>(Le(b, 18, 4));
    height = static_cast<std::int32_t>(Le(b, 22, 4));
    planes = Le(b, 26, 2);
    bits = Le(b, 28, 2);
    compression = Le(b, 30, 4);
    colours = Le(b, 46, 4);
  } else {
    return std::nullopt;
  }
  height = std::llabs(height);  // negative: rows stored top-down
  if (planes != 1 || compression != 0 || width <= 0 || height == 0)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
    return std::nullopt;
  if (width > 32767 || height > 32767)
    return std::nullopt;
  if (bits <= 8) {
    const std::uint64_t entries = colours != 0 ? colours : (1u << bits);
    if (entries > (1u << bits) || 14 + header + entries * palette_entry > pixels_at) {
      return std::nullopt;
    }
  }
  const std::uint64_t row = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  if (pixels_at < 14 + header || pixels_at + row * height > b.size())
    return std::nullopt;
  return BitmapSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace rf::gui
