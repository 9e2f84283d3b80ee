// The clean-up of control texts, the one upper-casing rule and plain decimal conversion.
#include "common/text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rf {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c)
    table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  // The only accented letters the catalogue folds: ä ö ü é ñ å ç. The others and ß stay.
  table[0x84] = 0x8E;
  table[0x94] = 0x99;
  table[0x81] = 0x9A;
  table[0x82] = 0x90;
  table[0xA4] = 0xA5;
  table[0x86] = 0x8F;
  table[0x87] = 0x80;
  return table;
}

constexpr auto kUpper = MakeUpperTable();

}  // namespace

std::string_view TrimTrailingBlanks(std::string_view text) {
  // Every field of every record comes through here: a plain loop, where find_last_not_of
  // searches a set of characters for each byte.
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ')
    --end;
  return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{}
                                         : TrimTrailingBlanks(text.substr(first));
}

std::string TextBereinigen(std::string_view text) {
  return std::string(TrimTrailingBlanks(text.substr(0, text.find('\0'))));
}

char UpperCase(char c) {
  return static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
}

std::string UpperCase(std::string_view text) {
  std::string out(text.size(), ' ');
  UpperCaseInto(text, out.data());
  return out;
}

void UpperCaseInto(std::string_view text, char* out) {
  // Eight bytes at a time while they are ASCII: a search folds every field of every record.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x80 * kOnes;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    if ((w & kHigh) == 0) {
      // Every byte is below 0x80, so these sums never carry into the next byte; a byte's top
      // bit then says whether it is at least 'a', and at least 'z' + 1.
      const std::uint64_t from_a = w + (0x80 - 'a') * kOnes;
      const std::uint64_t past_z = w + (0x80 - 'z' - 1) * kOnes;
      w ^= (from_a & ~past_z & kHigh) >> 2;  // clears 0x20 of each a-z
    } else {
      unsigned char bytes[8];
      std::memcpy(bytes, &w, 8);
      for (unsigned char& c : bytes)
        c = kUpper[c];
      std::memcpy(&w, bytes, 8);
    }
    std::memcpy(out + i, &w, 8);
  }
  for (; i < text.size(); ++i)
    out[i] = UpperCase(text[i]);
}

int FoldedCompare(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = kUpper[static_cast<unsigned char>(a[i])];
    const int y = kUpper[static_cast<unsigned char>(b[i])];
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string DecimalText(std::int64_t n) {
  std::string digits = std::to_string(n);
  return n < 0 ? digits : " " + digits;
}

}  // namespace rf
