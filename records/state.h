// The record store's shared items: the open database and the two record buffers.
#pragma once

#include "common/carrier.h"
#include "records/record_store.h"

namespace rf::records {

struct State {
  Database database;  // file 1 while a database is current
  RecordBuffers buffers;
};

}  // namespace rf::records
