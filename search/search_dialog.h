// The search criteria dialog: where a search starts, and the way to the result list, the browse
// through the hits and the change of a record chosen from all of them.
#pragma once

#include <functional>

#include "search/app.h"

namespace rf::search {

// "PLATTENSUCHEN", opened again after every search and every excursion with the texts of the
// last search, until it is closed or left with Esc or "Abbruch". Without a database (and none
// opened when offered) or without records it does not open. The result list's print button
// runs `printResult`.
void SearchDialog(App& app, const std::function<void()>& printResult);

}  // namespace rf::search
