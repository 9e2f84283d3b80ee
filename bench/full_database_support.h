// What the benchmarks over a full database share: the counters of a pass over every record,
// and running SQL on the SQLite yardstick.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/carrier.h"

namespace rf::bench {

// Items and bytes per second of one pass over all 32,767 records.
inline void SetFullDatabaseCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kMaxRecords);
  state.SetBytesProcessed(state.iterations() * kMaxRecords *
                          static_cast<std::int64_t>(kRecordLength));
}

// Runs the statements; std::runtime_error with SQLite's message when one fails.
inline void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(sql + ": " + message);
  }
}

// `text` bound, as a copy, to the statement's parameter `place`.
inline void BindText(sqlite3_stmt* statement, int place, std::string_view text) {
  sqlite3_bind_text(statement, place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a statement that returns no row and resets it for its next values; std::runtime_error
// with SQLite's message when it fails.
inline void StepDone(sqlite3* db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE)
    throw std::runtime_error(sqlite3_errmsg(db));
  sqlite3_reset(statement);
}

}  // namespace rf::bench
