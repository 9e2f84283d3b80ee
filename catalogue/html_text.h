// Texts of the carriers put into HTML and SVG: always as text, never as markup.
#pragma once

#include <string>
#include <string_view>

namespace rf::catalogue {

// The UTF-8 text with &, <, >, " and ' written as character references, so it is text inside an
// element and inside a quoted attribute alike; a control character other than tab and line ends
// becomes U+FFFD, which XML allows.
std::string EscapeMarkup(std::string_view utf8);

// A CP437 text as HTML text: converted to UTF-8, then escaped.
std::string HtmlText(std::string_view cp437);

}  // namespace rf::catalogue
