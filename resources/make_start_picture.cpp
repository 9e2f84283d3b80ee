// Draws TAVLO.BMP, the picture Rillenfix shows while its dialogs load: a record with its grooves
// and label, and the name below it. Written as an uncompressed 24-bit BMP, 400 x 300.
//
// Start-up shows the picture in a window 35 pixels smaller than the picture each way, so the
// drawing keeps to the top-left 365 x 265 pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Paints a picture in memory, layer over layer, and writes it out as a BMP file. The order of the
// layers matters, since each one covers or blends with what is already there: background gradient,
// disc, shadow of the text, text. Colours stay fractions from 0 to 1 while drawing and become
// bytes only when Picture::Bmp builds the file. The layout is centred on the shown width, not on
// the full width of the picture.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kShownWidth = kWidth - 35;
constexpr int kShownHeight = kHeight - 35;

struct Colour {
  double r, g, b;
};

// Linear blend: t = 0 gives a, t = 1 gives b. t is not limited here.
Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

class Picture {
 public:
  Picture() : pixels_(static_cast<std::size_t>(kWidth * kHeight)) {}

  // Points outside the picture are ignored, so shapes may overlap its edge. Get has no such check:
  // its callers must stay inside.
  void Set(int x, int y, Colour c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      pixels_[static_cast<std::size_t>(y * kWidth + x)] = c;
    }
  }
  Colour Get(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kWidth + x)]; }

  // BMP rows run bottom-up, pixels as blue, green, red; a row of 400 pixels needs no padding.
  std::string Bmp() const {
    static_assert(kWidth * 3 % 4 == 0);
    const std::uint32_t imageSize = kWidth * kHeight * 3;
    std::string out;
    // Low byte first, as BMP wants its numbers: the width 400 (0x190) goes out through u32 as 90
    // 01 00 00.
    auto u16 = [&out](std::uint32_t v) {
      out += static_cast<char>(v & 0xFF);
      out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    out += "BM";
    // Size of the whole file: 14 bytes of file header, 40 of info header and 360000 of pixels make
    // 360054. The pixels begin at offset 54.
    u32(14 + 40 + imageSize);
    u32(0);
    u32(14 + 40);
    u32(40);
    u32(kWidth);
    u32(kHeight);
    u16(1);
    u16(24);
    u32(0);  // no compression
    u32(imageSize);
    u32(2835);  // 72 dots per inch
    u32(2835);
    u32(0);
    u32(0);
    // Clamps before scaling, and adds 0.5 so that the cast rounds to nearest: 0.5 becomes 128.
    auto byte = [](double v) {
      return static_cast<char>(static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5));
    };
    for (int y = kHeight - 1; y >= 0; --y) {
      for (int x = 0; x < kWidth; ++x) {
        Colour c = Get(x, y);
        out += byte(c.b);
        out += byte(c.g);
        out += byte(c.r);
      }
    }
    return out;
  }

 private:
  std::vector<Colour> pixels_;
};

void DrawBackground(Picture& picture) {
  const Colour top{0.10, 0.14, 0.24}, bottom{0.03, 0.05, 0.10};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      picture.Set(x, y, Mix(top, bottom, static_cast<double>(y) / kHeight));
    }
  }
}

// The disc: fine grooves, a lead-out gap near the label, and two opposite sheens that make the
// vinyl look like it catches a lamp. Edges are smoothed by covering each pixel with 4 x 4 samples.
void DrawRecord(Picture& picture, double cx, double cy, double radius) {
  // With radius 100 the label reaches to 36 and the hole to 3.5.
  const double label = radius * 0.36, hole = radius * 0.035;
  const Colour vinyl{0.05, 0.05, 0.06}, labelRed{0.78, 0.16, 0.12}, labelRim{0.95, 0.78, 0.30};
  for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
    for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x) {
      Colour sum{0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          double dx = x + (sx + 0.5) / 4 - cx, dy = y + (sy + 0.5) / 4 - cy;
          double r = std::hypot(dx, dy);
          // Samples beyond the edge or in the hole do not count, so the background shows through
          // there.
          if (r > radius || r < hole) {
            continue;
          }
          ++covered;
          Colour c;
          if (r < label) {
            // The outer 2 pixels of the label are rim; a second thin ring lies from 18 to 19.8 at
            // radius 100.
            c = r > label - 2.0 ? labelRim : labelRed;
            if (r < label * 0.55 && r > label * 0.5) {
              c = labelRim;
            }
          } else {
            double angle = std::atan2(dy, dx);
            // The absolute cosine peaks at angle 0.8 and directly opposite, which gives two
            // sheens; the 12th power narrows them.
            double sheen = std::pow(std::abs(std::cos(angle - 0.8)), 12.0) * 0.35;
            // Light and dark alternate every two thirds of a pixel: r = 40 gives 60, even and
            // light; r = 41 gives 61, odd and dark.
            double groove = (static_cast<int>(r * 1.5) % 2 == 0) ? 0.035 : 0.0;
            bool gap = r > label + 6 && r < label + 9;
            // Brighter rings begin at every 16 pixels for radius 100, so at 48, 64 and 80; the
            // limit near the edge leaves out the one at 96.
            bool band = std::fmod(r, radius * 0.16) < 1.2 && r < radius - 4;
            double light = groove + sheen * (gap ? 0.3 : 1.0) + (band ? 0.05 : 0.0);
            c = Mix(vinyl, Colour{0.85, 0.88, 0.95}, light);
          }
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      }
      // Without a covered sample the averages below would divide by zero; the bounds check
      // protects Get.
      if (covered > 0 && x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
        Colour under = picture.Get(x, y);
        Colour inside{sum.r / covered, sum.g / covered, sum.b / covered};
        // The colour is averaged over the covered samples only, then weighted by coverage: 4 of 16
        // samples blend in a quarter of the disc.
        picture.Set(x, y, Mix(under, inside, covered / 16.0));
      }
    }
  }
}

// Just the letters of the name, 5 x 7 each.
struct Glyph {
  char letter;
  std::array<std::string_view, 7> rows;
};

// Each row must have 5 characters, as DrawText reads columns 0 to 4 unchecked.
constexpr std::array kGlyphs = {
    Glyph{'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    Glyph{'i', {"00100", "00000", "01100", "00100", "00100", "00100", "01110"}},
    Glyph{'l', {"01100", "00100", "00100", "00100", "00100", "00100", "01110"}},
    Glyph{'e', {"00000", "00000", "01110", "10001", "11111", "10000", "01110"}},
    Glyph{'n', {"00000", "00000", "10110", "11001", "10001", "10001", "10001"}},
    Glyph{'f', {"00110", "01001", "01000", "11100", "01000", "01000", "01000"}},
    Glyph{'x', {"00000", "00000", "10001", "01010", "00100", "01010", "10001"}},
};

void DrawText(Picture& picture, std::string_view text, int left, int top, int scale,
              Colour colour) {
  int x = left;
  for (char letter : text) {
    for (const Glyph& glyph : kGlyphs) {
      if (glyph.letter != letter) {
        continue;
      }
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '1') {
            continue;
          }
          for (int dy = 0; dy < scale; ++dy) {
            for (int dx = 0; dx < scale; ++dx) {
              picture.Set(x + col * scale + dx, top + row * scale + dy, colour);
            }
          }
        }
      }
    }
    // Five columns and one blank one. A character without a glyph draws nothing but still takes
    // this space.
    x += 6 * scale;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_start_picture OUTPUT.BMP\n";
    return 2;
  }
  Picture picture;
  DrawBackground(picture);
  const double cx = kShownWidth / 2.0, cy = 112.0;
  DrawRecord(picture, cx, cy, 100.0);
  constexpr std::string_view kName = "Rillenfix";
  constexpr int kScale = 3;
  // The gap after the last letter is not counted: 9 * 18 - 3 = 159, so the text starts at (365 -
  // 159) / 2 = 103.
  const int textWidth = static_cast<int>(kName.size()) * 6 * kScale - kScale;
  const int textLeft = (kShownWidth - textWidth) / 2, textTop = 226;
  // The black copy, 2 pixels right and down, must come first to lie under the gold one as its
  // shadow.
  DrawText(picture, kName, textLeft + 2, textTop + 2, kScale, Colour{0.0, 0.0, 0.0});
  DrawText(picture, kName, textLeft, textTop, kScale, Colour{0.95, 0.78, 0.30});
  static_assert(226 + 7 * kScale + 2 <= kShownHeight);

  // Binary mode, or Windows would write an extra byte before every pixel byte that equals a line
  // feed.
  std::ofstream out(argv[1], std::ios::binary);
  out << picture.Bmp();
  // Flushing before the test brings out late write errors; a file that could not be opened fails
  // here as well.
  if (!out.flush()) {
    std::cerr << "make_start_picture: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
