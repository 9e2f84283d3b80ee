// The shell's own items: the paths of the configuration files, the titles, the name and place
// of the current database, the activity and help keyword, the last event, the open dialogs,
// and the contents of the configuration files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

  gui::Event event;  // the last event; its text is the 32-character event room

  // Every dialog the program has created and not yet destroyed, oldest first, so that the
  // error handler can take down what an abandoned feature left behind.
  std::vector<gui::Handle> openDialogs;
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
