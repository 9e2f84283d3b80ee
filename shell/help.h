// Help from "rfwin.hlp" in the application directory: the topic of the current help keyword
// (F1 in a dialog) and the index of all topics (command 43).
#pragma once

#include <string>
#include <vector>

#include "shell/app.h"

namespace rf::shell {

inline constexpr int kMaxHelpKeyLines = 30;     // key lines the index holds, the end mark included
inline constexpr int kMaxHelpTopicLines = 199;  // text lines a topic shows

// The text lines of the topic whose key line, upper-cased, equals `keyword`: the lines up to the
// next line beginning with "$"; a topic the file ends in loses its last line, as the file's end
// mark is missing. At most kMaxHelpTopicLines lines; empty when the key is not found.
std::vector<std::string> HelpTopicLines(const std::vector<std::string>& file,
                                        const std::string& keyword);

// The key lines of the topics in file order, without the end mark (the last "$" line): at most
// kMaxHelpKeyLines - 1.
std::vector<std::string> HelpTopicKeys(const std::vector<std::string>& file);

// Shows the topic of the help keyword in "HILFE"; without one, only the trace says so.
void KeywordHelp(App& app);
// Command 43: the topics in "HILFEAUSWAHL" until its close button.
void HelpIndex(App& app);

}  // namespace rf::shell
