// The five keyed boxes: a caller sets the error key or the message key and calls the box,
// which finds the text for the key, shows it and waits for one of its buttons.
#pragma once

#include "shell/app.h"

namespace rf::shell {

// Error key -> "FEHLER". Afterwards wParam = 0.
void ErrorBox(App& app);
// Message key -> "JN", focus on no. True for yes; wParam = the button used.
bool QuestionBox(App& app);
// Message key -> "MESSAGE1". Afterwards wParam = 0.
void InfoBox1(App& app);
// Message key -> "MESSAGE2". Afterwards wParam = 0.
void InfoBox2(App& app);
// Message key "INFO" -> "MESSAGE3" with the information text. Afterwards wParam = 0.
void ProgramInfoBox(App& app);

}  // namespace rf::shell
