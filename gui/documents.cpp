/*
 * Keeps the latest statistics document in one store for the whole process; publishing replaces the
 * text and reading returns a copy, each made under the store's mutex.
 */
#include "gui/documents.h"

#include <mutex>

namespace rf::gui {
namespace {

struct Store {
  std::mutex mutex;
  std::optional<std::string> statistics;
};

Store& ProcessStore() {
  static Store store;
  return store;
}

}  // namespace

void PublishStatistics(std::string html) {
  Store& store = ProcessStore();
  const std::lock_guard lock(store.mutex);
  store.statistics = std::move(html);
}

std::optional<std::string> PublishedStatistics() {
  Store& store = ProcessStore();
  const std::lock_guard lock(store.mutex);
  return store.statistics;
}

}  // namespace rf::gui
