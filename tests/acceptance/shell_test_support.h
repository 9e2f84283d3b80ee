// What the shell's acceptance tests share: the titles and texts a person sees, and reading the
// trace line by line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "gui/headless/scenario.h"
#include "tests/acceptance/harness.h"
#include "tests/support/temp_dir.h"

namespace rf::acceptance {

inline const std::string kBaseTitle = "Rillenfix für Windows";
inline const std::string kNoDatabaseTitle = kBaseTitle + " - [keine Datei] -";

// The directory as the program sees it when it starts there.
inline std::string RealPath(const TempDir& dir) {
  return std::filesystem::canonical(dir.path()).string();
}

inline std::vector<std::string> TraceLines(const Run& run) {
  std::vector<std::string> lines;
  std::istringstream in(run.trace);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The trace lines that start with `prefix`, in order.
inline std::vector<std::string> TraceLinesStartingWith(const Run& run, std::string_view prefix) {
  std::vector<std::string> found;
  for (const std::string& line : TraceLines(run)) {
    if (line.starts_with(prefix))
      found.push_back(line);
  }
  return found;
}

inline bool TraceHasLine(const Run& run, std::string_view line) {
  const auto lines = TraceLines(run);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of the trace after the first line equal to `marker`.
inline std::vector<std::string> TraceAfter(const Run& run, std::string_view marker) {
  const auto lines = TraceLines(run);
  auto it = std::find(lines.begin(), lines.end(), marker);
  if (it == lines.end())
    return {};
  return {it + 1, lines.end()};
}

// A scenario text: a title or text (UTF-8) put in double quotes with the scenario's escapes.
inline std::string Quote(std::string_view text) {
  return gui::headless::Quoted(Utf8ToCp437(text));
}

// The main window is waiting for a command, with no database open.
inline std::string ExpectMainWindow(const std::string& title = kNoDatabaseTitle) {
  return "expect dialog \"HAUPTMENUE\"\nexpect title " + Quote(title) + "\n";
}

// Files of `dir` as CR LF text lines, written byte for byte (CP437 given as such).
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines)
    bytes += line + "\r\n";
  return bytes;
}

// Our main window with two more menu commands, 12 and 50, that the command table does not
// name: what a person could choose if a menu offered them. Written into `dir`, where the GUI
// service finds it before the program's own.
inline void WriteMainWindowWithSpareCommands(const TempDir& dir) {
  std::string rc = testing::ReadBytes(RF_SOURCE_DIR "/resources/RF_HMEN3.RC");
  const std::string help_menu = "POPUP \"&Hilfe\"";
  const auto at = rc.find(help_menu);
  ASSERT_NE(at, std::string::npos);
  rc.insert(
      at,
      "POPUP \"Frei\"\nBEGIN\nMENUITEM \"Zw\xC3\xB6lf\", 12\nMENUITEM \"F\xC3\xBCnfzig\", 50\n"
      "END\n");
  dir.Write("RF_HMEN3.RC", rc);
}

inline std::string MainLoopTrace(int message, int wparam, int command) {
  auto number = [](int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); };
  return "HAUPTSTEUERUNG-MSG EXIT...  Msg: " + number(message) + "  wp: " + number(wparam) +
         " HM-Nr.: " + number(command);
}

// The lines of the topic `key` in our help file, each ended by CR LF, in UTF-8.
inline std::string HelpTopic(const std::string& key) {
  const std::string file = testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp");
  std::istringstream in(file);
  std::string topic;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.starts_with("$")) {
      if (inside)
        break;
      inside = line == key;
    } else if (inside) {
      topic += line + "\r\n";
    }
  }
  return Cp437ToUtf8(topic);
}

}  // namespace rf::acceptance
