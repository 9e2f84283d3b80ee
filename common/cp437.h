// Code page 437 is the byte encoding of every text inside the catalogue: records, files, the
// printer stream and the texts handed to the GUI service. Source files and screens are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rf {

// The Unicode code point of each of the 256 CP437 bytes (0x00-0x1F and 0x7F as the control
// characters themselves, so that CR, LF, TAB, ESC and form feed pass through unchanged).
extern const std::array<char32_t, 256> kCp437ToUnicode;

// Converts CP437 bytes to UTF-8. Every byte maps to exactly one character.
std::string Cp437ToUtf8(std::string_view cp437);

// Converts UTF-8 to CP437. A character CP437 lacks, and a malformed UTF-8 sequence, become "?",
// one "?" per character, so no byte is lost or shifted.
std::string Utf8ToCp437(std::string_view utf8);

// The CP437 byte of a code point, or '?' when CP437 has none.
char Cp437FromUnicode(char32_t code_point);

namespace detail {

constexpr char32_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// A literal in source text, kept as written so the operator below can convert it at compile time.
template <std::size_t N>
struct Utf8Literal {
  char chars[N];
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i)
      chars[i] = s[i];
  }
};

// Decodes one UTF-8 sequence starting at s[i]; advances i. Throws (a compile error in a
// constant expression) on a malformed sequence.
consteval char32_t DecodeUtf8(const char* s, std::size_t n, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80)
    return s[i++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra >= n)
    throw "malformed UTF-8 in a _cp literal";
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k)
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += extra + 1;
  return cp;
}

consteval char EncodeCp437(char32_t cp) {
  if (cp < 0x80)
    return static_cast<char>(cp);
  for (int b = 0; b < 128; ++b) {
    if (kCp437High[b] == cp)
      return static_cast<char>(0x80 + b);
  }
  throw "a _cp literal holds a character that code page 437 lacks";
}

template <Utf8Literal S>
consteval std::size_t Cp437Length() {
  std::size_t i = 0, length = 0;
  while (i < sizeof(S.chars) - 1) {
    DecodeUtf8(S.chars, sizeof(S.chars) - 1, i);
    ++length;
  }
  return length;
}

}  // namespace detail

// A CP437 text made at compile time; it converts to std::string and std::string_view.
template <std::size_t N>
struct Cp437Text {
  std::array<char, N> bytes{};
  constexpr std::string_view view() const { return {bytes.data(), N}; }
  constexpr operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  friend std::string operator+(const Cp437Text& a, std::string_view b) {
    return std::string(a.view()).append(b);
  }
  friend std::string operator+(std::string_view a, const Cp437Text& b) {
    return std::string(a).append(b.view());
  }
  friend bool operator==(const Cp437Text& a, std::string_view b) { return a.view() == b; }
};

inline namespace literals {

// "Satzlänge: "_cp is the CP437 text of the UTF-8 literal; a character CP437 lacks does not
// compile.
template <detail::Utf8Literal S>
consteval auto operator""_cp() {
  Cp437Text<detail::Cp437Length<S>()> text;
  std::size_t i = 0, k = 0;
  while (i < sizeof(S.chars) - 1) {
    text.bytes[k++] = detail::EncodeCp437(detail::DecodeUtf8(S.chars, sizeof(S.chars) - 1, i));
  }
  return text;
}

}  // namespace literals

}  // namespace rf
