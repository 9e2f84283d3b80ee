// The question before the program ends, asked by command 14 and by the main window's close box.
#pragma once

#include "shell/app.h"

namespace rf::shell {

// "ENDEJN" with the focus on no: true for yes (101), false for no (102). wParam = 0 after.
bool ExitQuestion(App& app);

}  // namespace rf::shell
