// Reading the size of a Windows bitmap file, so pictures can be placed before a display shows
// them. Only what the service accepts: uncompressed BMP of 1, 4, 8 or 24 bits per pixel.
#pragma once

#include <optional>
#include <string_view>

namespace rf::gui {

struct BitmapSize {
  int width = 0;
  int height = 0;
};

// The picture's size, or nullopt when the bytes are not a complete uncompressed BMP of a
// supported depth (a wrong signature, a header or pixel rows cut short, a compressed file).
std::optional<BitmapSize> ReadBitmapSize(std::string_view bytes);

}  // namespace rf::gui
