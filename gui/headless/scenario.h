// A scenario: what a scripted person does and expects, one step a line, as tests write it
// (docs/scenarios.md has the format). Parsing only; playing is ScenarioPlayer's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rf::gui::headless {

struct Step {
  enum class Kind {
    kMenu,
    kKey,
    kClick,
    kType,
    kChars,      // characters typed at the caret of the focused control
    kAccessKey,  // Alt with the letter in `text`
    kSelect,
    kDoubleClick,
    kClose,
    kFile,
    kExpectDialog,
    kExpectTitle,
    kExpectText,
    kExpectCheck,
    kExpectFocus,
    kExpectCount,
    kExpectLine,
    kExpectSelected,
    kDump,
  };
  Kind kind = Kind::kDump;
  int line = 0;          // in the scenario, from 1
  std::string source;    // the step as written, without its comment (UTF-8)
  int id = 0;            // control or menu identifier
  int number = 0;        // line index, check state, count, selection
  std::int16_t key = 0;  // kVk... of gui/service.h
  bool shift = false;    // a key step with Shift held: Shift+Tab
  std::string text;      // CP437
};

// Steps in order. Throws ServiceError "NAME:LINE: what is wrong" on a line that is not a step.
// A `write` line becomes several steps of its line: its runs of characters, and a Tab or an
// Enter key for each tab and line break in its text.
std::vector<Step> ParseScenario(std::string_view text, std::string_view name);

// The key names of `key` steps and their virtual keys: F1 ... F12, Esc, Enter, Tab, Up, Down,
// Left, Right, Home, End, Backspace, Delete, in any case. Shift+Tab, Shift with a caret key and
// Alt with a letter are `key` steps of their own, not names here.
std::int16_t KeyByName(std::string_view name);  // 0 when unknown

// A CP437 text as a scenario writes it: UTF-8 in double quotes, with \" \\ \r \n \t escaped.
std::string Quoted(std::string_view cp437);

}  // namespace rf::gui::headless
