// "HAUPTMENUE", the main window: the commands of its menu and the function keys that choose
// four of them.
#pragma once

#include <string_view>

#include "gui/service.h"

namespace rf::program::hauptmenue {

inline constexpr int kOpenOrCreate = 11;
inline constexpr int kSaveAs = 13;
inline constexpr int kExit = 14;
inline constexpr int kExport = 15;
inline constexpr int kImport = 16;
inline constexpr int kTitleEntry = 21;
inline constexpr int kGenreEntry = 211;
inline constexpr int kSearch = 22;
inline constexpr int kGenreSearch = 221;
inline constexpr int kSortDatabase = 23;
// Turns the sort after every title entry on; not a command of its own.
inline constexpr int kSortAfterEveryEntry = 231;
inline constexpr int kShowCarriers = 31;
inline constexpr int kListOptions = 32;
inline constexpr int kStatistics = 36;
inline constexpr int kCatalogueFile = 37;
inline constexpr int kProgramInformation = 41;
inline constexpr int kHelpIndex = 43;
inline constexpr int kPrinterSelection = 51;

// Every identifier from kFirstCommand to kLastCommand is a command, besides the two genre
// commands; one that the menu does not offer does nothing.
inline constexpr int kFirstCommand = kOpenOrCreate;
inline constexpr int kLastCommand = kPrinterSelection;

struct FunctionKey {
  int virtualKey;
  int command;
  std::string_view name;  // as the menu item shows it after a tab
};

inline constexpr FunctionKey kFunctionKeys[] = {
    {gui::kVkF4, kTitleEntry, "F4"},
    {gui::kVkF3, kOpenOrCreate, "F3"},
    {gui::kVkF6, kSearch, "F6"},
    {gui::kVkF8, kShowCarriers, "F8"},
};

}  // namespace rf::program::hauptmenue
