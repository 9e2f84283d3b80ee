// Conversion between CP437 bytes and UTF-8, built from the one table of cp437.h.
#include "common/cp437.h"

#include <algorithm>
#include <utility>

namespace rf {

namespace {

constexpr std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> table{};
  for (int b = 0; b < 128; ++b)
    table[b] = static_cast<char32_t>(b);
  for (int b = 0; b < 128; ++b)
    table[128 + b] = detail::kCp437High[b];
  return table;
}

// The upper half sorted by code point, so a lookup from Unicode is a binary search.
std::array<std::pair<char32_t, char>, 128> MakeReverse() {
  std::array<std::pair<char32_t, char>, 128> reverse{};
  for (int b = 0; b < 128; ++b)
    reverse[b] = {detail::kCp437High[b], static_cast<char>(0x80 + b)};
  std::sort(reverse.begin(), reverse.end());
  return reverse;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

const std::array<char32_t, 256> kCp437ToUnicode = MakeTable();

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  // The lower half is ASCII, the same in UTF-8: its runs are copied whole.
  for (std::size_t i = 0; i < cp437.size();) {
    std::size_t run = i;
    while (run < cp437.size() && static_cast<unsigned char>(cp437[run]) < 0x80)
      ++run;
    out.append(cp437.substr(i, run - i));
    if (run < cp437.size())
      AppendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(cp437[run++])]);
    i = run;
  }
  return out;
}

char Cp437FromUnicode(char32_t code_point) {
  if (code_point < 0x80)
    return static_cast<char>(code_point);
  static const auto reverse = MakeReverse();
  auto it =
      std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, char>{code_point, 0},
                       [](const auto& a, const auto& b) { return a.first < b.first; });
  return it != reverse.end() && it->first == code_point ? it->second : '?';
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  while (i < n) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      // ASCII is the same in CP437: its runs are copied whole.
      std::size_t run = i + 1;
      while (run < n && byte(run) < 0x80)
        ++run;
      out.append(utf8.substr(i, run - i));
      i = run;
      continue;
    }
    int extra = (lead & 0xE0) == 0xC0   ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    // A stray continuation byte or an invalid lead byte is one unknown character.
    if (extra < 0) {
      out += '?';
      ++i;
      continue;
    }
    char32_t cp = lead & (0x3F >> extra);
    int k = 1;
    for (; k <= extra && i + k < n && (byte(i + k) & 0xC0) == 0x80; ++k) {
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // A truncated sequence stands for one character; the byte that broke it starts the next.
    if (k <= extra) {
      out += '?';
      i += k;
      continue;
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    const bool overlong = cp < kMinimum[extra];
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    out += overlong || surrogate || cp > 0x10FFFF ? '?' : Cp437FromUnicode(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace rf
