// Searching the genre list (command 221), which leads to choosing a hit and changing it.
#pragma once

#include <string_view>
#include <vector>

#include "records/app.h"

namespace rf::records {

// The entry numbers (from 1), in list order, of the genres that contain `text` compared
// without regard to case; every entry when `text` is empty.
std::vector<int> MusikartTreffer(const std::vector<std::string>& genres, std::string_view text);

// "SUCHENMUSIKART": each search shows its hits to choose one to change or delete, or says
// that there is none; the dialog stays for the next search until it is closed.
void MusikartSuchen(App& app);

}  // namespace rf::records
