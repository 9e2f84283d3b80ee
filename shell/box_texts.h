// The texts of the five keyed boxes: which key each box knows and how its text is made from
// the shared state and what the caller names. Kept apart from the boxes so that every text can
// be checked byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace rf::shell {

enum class Box { kError, kQuestion, kInfo1, kInfo2, kProgramInfo };

// What a text names that only its caller knows; a key whose text names none of these ignores
// them.
struct BoxFacts {
  std::string_view genre{};   // the genre of the genre keys ("MUSIKART", "MLOESCHEN", ...)
  std::string_view file{};    // "DATEIDEL": the file to be replaced; "DATEIFEHLER": the failed
                              // one; "DATEIBENUTZT": the one another program holds
  std::string_view reason{};  // "DATEIFEHLER": why it failed
  int page = 0;               // the page a page question ("SEITENEU", ...) asks for
  int records = 0;            // "IMPORTVOLL": the carriers the database holds
  int added = 0;              // "IMPORTVOLL": the carriers the import would add
};

// The CP437 text that `box` shows for `key`. A key the box does not know shows the key itself,
// so a caller's slip is seen on the screen instead of an empty box.
std::string BoxText(const App& app, Box box, std::string_view key, const BoxFacts& facts = {});

}  // namespace rf::shell
