/*
 * Turns text into character data for HTML and SVG one byte at a time; CP437 input is converted to
 * UTF-8 before it is escaped.
 */
#include "catalogue/html_text.h"

#include "common/cp437.h"

namespace rf::catalogue {

std::string EscapeMarkup(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      // Each byte of a multi-byte UTF-8 character is 0x80 or above, so such characters pass
      // through here whole; the cast keeps those bytes from comparing as negative.
      default:
        // A control character has no place in XML; the SVG must stay well-formed.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += "\xEF\xBF\xBD";
        else
          out += c;
    }
  }
  return out;
}

std::string HtmlText(std::string_view cp437) {
  return EscapeMarkup(Cp437ToUtf8(cp437));
}

}  // namespace rf::catalogue
