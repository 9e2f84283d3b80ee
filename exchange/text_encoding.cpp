// iconv for the file's encoding, the CP437 table for the catalogue's own.
#include "exchange/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "common/cp437.h"

namespace rf::exchange {

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv knows no ") + from);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`, handing the output to `out` piece by piece; a byte it cannot convert
  // is skipped after on_invalid() was called. Returns whether none had to be skipped.
  template <typename Out, typename OnInvalid>
  bool Convert(std::string_view in, Out out, OnInvalid on_invalid) {
    bool clean = true;
    char* from = const_cast<char*>(in.data());
    std::size_t from_left = in.size();
    std::array<char, 65536> buffer;
    while (from_left > 0) {
      char* to = buffer.data();
      std::size_t to_left = buffer.size();
      const std::size_t result = iconv(cd_, &from, &from_left, &to, &to_left);
      const int error = errno;
      out(std::string_view(buffer.data(), static_cast<std::size_t>(to - buffer.data())));
      if (result != static_cast<std::size_t>(-1) || error == E2BIG)
        continue;
      // EILSEQ, or EINVAL for a sequence cut off at the end.
      clean = false;
      on_invalid();
      ++from;
      --from_left;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return clean;
  }

 private:
  iconv_t cd_;
};

bool IsValidUtf8(std::string_view text) {
  // Nothing is kept: only whether every sequence converts.
  return Converter("UTF-32LE", "UTF-8")
      .Convert(
          text, [](std::string_view) {}, [] {});
}

}  // namespace

DecodedText DecodeFileBytes(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark))
    return {{}, bytes.substr(kByteOrderMark.size()), Encoding::kUtf8WithMark};
  if (IsValidUtf8(bytes))
    return {{}, bytes, Encoding::kUtf8};
  Converter windows("UTF-8", "WINDOWS-1252");
  DecodedText decoded{std::string(), {}, Encoding::kWindows1252};
  std::string& out = decoded.converted;
  out.reserve(bytes.size() + bytes.size() / 8);
  windows.Convert(
      bytes, [&out](std::string_view piece) { out += piece; }, [&out] { out += "\xEF\xBF\xBD"; });
  return decoded;
}

std::string_view EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kUtf8WithMark:
      return "UTF-8 mit BOM";
    case Encoding::kWindows1252:
      return "Windows-1252";
  }
  return "";
}

Cp437Field ToCp437(std::string_view utf8) {
  Cp437Field field{Utf8ToCp437(utf8)};
  // A "?" of the text itself stays one; every other "?" stands for a character CP437 lacks.
  field.replaced = static_cast<int>(std::count(field.text.begin(), field.text.end(), '?') -
                                    std::count(utf8.begin(), utf8.end(), '?'));
  return field;
}

}  // namespace rf::exchange
