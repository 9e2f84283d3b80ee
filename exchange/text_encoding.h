// The encodings at the edge of the exchange: an imported file is read as UTF-8, with or without
// its byte-order mark, or as Windows-1252 when its bytes are no valid UTF-8 (what a German
// spreadsheet saves as plain CSV); inside, every text is CP437 again.
#pragma once

#include <string>
#include <string_view>

namespace rf::exchange {

enum class Encoding { kUtf8, kUtf8WithMark, kWindows1252 };

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct DecodedText {
  std::string converted;   // the text converted from Windows-1252
  std::string_view given;  // the UTF-8 of the bytes given, without a byte-order mark
  Encoding encoding;

  std::string_view utf8() const {
    return encoding == Encoding::kWindows1252 ? std::string_view(converted) : given;
  }
};

// The file's bytes as UTF-8, converted by the system's iconv when they are none. A byte that
// Windows-1252 leaves undefined becomes U+FFFD, which CP437 then shows as "?". The result may
// view `bytes`, which must outlive it.
DecodedText DecodeFileBytes(std::string_view bytes);

// The name a person knows the encoding by: "UTF-8", "UTF-8 mit BOM", "Windows-1252".
std::string_view EncodingName(Encoding encoding);

struct Cp437Field {
  std::string text;
  int replaced = 0;  // characters that CP437 lacks, each now a "?"
};

// UTF-8 -> CP437 by the tree's one conversion, counting the characters it had to replace.
Cp437Field ToCp437(std::string_view utf8);

}  // namespace rf::exchange
