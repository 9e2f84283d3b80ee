// The shell's shared items: titles, the current database, the keys and flags that dialogs
// hand back to their callers, the last event, and the contents of the configuration files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/carrier.h"
#include "gui/service.h"
#include "platform/record_file.h"

namespace rf::shell {

inline constexpr std::size_t kPrinterRecordLength = 70;
inline constexpr int kMaxGenres = 50;
inline constexpr int kMaxInfoLines = 100;

struct State {
  std::string applicationDirectory;
  std::string musikartPath, druckerDatPath, druckerCfgPath, hilfePath;

  std::string baseTitle;          // CP437 "Rillenfix für Windows"
  std::string windowTitle;        // the text last given to SetAppTitle
  std::string databaseName;       // upper case, ".DB", no directory; empty = none open
  std::string databaseDirectory;  // without a final "/" except for the root
  // The open database's file in databaseDirectory by its name on disk, the bare name file 1 is
  // opened by. An existing file keeps its own case (`sammlung.db` while databaseName is
  // SAMMLUNG.DB); empty = none open. Whatever rewrites or renames the database uses this name.
  std::string databaseFile;
  std::string activityName;
  std::string helpKeyword;

  gui::Handle dialogModule = 0;  // RFWIN.RC
  gui::Handle mainWindow = 0;

  gui::Event event;  // the last event; its text is the 32-character event room
  bool pendingSort = false;

  // Every dialog the program has created and not yet destroyed, oldest first, so that the
  // error handler can take down what an abandoned feature left behind.
  std::vector<gui::Handle> openDialogs;
};

// The record pointers that the entry, list and output dialogs hand to each other.
struct RecordPointers {
  std::int16_t currentRecordNumber = 0;  // the record being entered, shown or changed
  std::int16_t hitPosition = 0;          // position of the shown hit in recordIndex
  std::string filterMode;                // "FILTER" while a search result is browsed
  bool fillGenreList = false;            // the next record display fills the genre list box
};

// The genre list: at most 50 texts, kept sorted.
struct GenreList {
  std::vector<std::string> Musikartliste;  // entries 1..count at [0..count-1]
};

// The information text shown by the "INFO" box.
struct InfoText {
  std::vector<std::string> lines;  // at most 100
  int lineMark = 1;                // lines read + 1
};

struct PrinterState {
  std::int16_t Druckernummer = 1;
  std::string printerRecord = std::string(kPrinterRecordLength, '\0');
  std::optional<platform::RecordFile> printerTable;  // file 2 for the whole run
};

}  // namespace rf::shell
