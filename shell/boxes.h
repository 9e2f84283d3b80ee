// The five keyed boxes: each finds the text for the key it is given (box_texts.h), shows it and
// waits for one of its buttons.
#pragma once

#include <string_view>

#include "shell/app.h"
#include "shell/box_texts.h"

namespace rf::shell {

// "FEHLER" with the text of `key`. Afterwards wParam = 0.
void ErrorBox(App& app, std::string_view key, const BoxFacts& facts = {});
// "JN" with the text of `key`, focus on no. True for yes; wParam = the button used.
bool QuestionBox(App& app, std::string_view key, const BoxFacts& facts = {});
// "MESSAGE1" with the text of `key`. Afterwards wParam = 0.
void InfoBox1(App& app, std::string_view key, const BoxFacts& facts = {});
// "MESSAGE2" with the text of `key`. Afterwards wParam = 0.
void InfoBox2(App& app, std::string_view key);
// "MESSAGE3" with the information text ("INFO"). Afterwards wParam = 0.
void ProgramInfoBox(App& app);

}  // namespace rf::shell
