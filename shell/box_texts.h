// The texts of the five keyed boxes: which key each box knows and how its text is made from
// the shared state. Kept apart from the boxes so that every text can be checked byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace rf::shell {

enum class Box { kError, kQuestion, kInfo1, kInfo2, kProgramInfo };

// The CP437 text that `box` shows for `key`. A key the box does not know shows the key itself,
// so a caller's slip is seen on the screen instead of an empty box.
std::string BoxText(const App& app, Box box, std::string_view key);

}  // namespace rf::shell
