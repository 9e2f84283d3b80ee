// The question before the program ends, asked by command 14 and by the main window's close box.
#pragma once

#include "shell/app.h"

namespace rf::shell {

// "ENDEJN" with the focus on no: answer := 1 for yes (101), 0 for no (102). wParam = 0 after.
void ExitQuestion(App& app);

}  // namespace rf::shell
