// The log limit of the web display.
#include "gui/web/log_limit.h"

#include <utility>

namespace rf::gui::web {

// Passes lines to the sink until a kind has used up its burst, then only counts them. Each kind
// has its own interval, which Write renews when a line arrives late and Flush closes when none
// does.
LogLimit::LogLimit(Sink sink, Clock::duration interval)
    : sink_(std::move(sink)), interval_(interval) {}

void LogLimit::WriteCount(const std::string& kind, Kind& k) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(interval_).count();
  sink_(kind + ": " + std::to_string(k.counted) + " more in the last " + std::to_string(seconds) +
        " s");
}

void LogLimit::Write(std::string_view kind, std::string_view detail, int burst,
                     Clock::time_point now) {
  // The sink runs while this lock is held, so it must not call back into the same LogLimit.
  std::lock_guard lock(mutex_);
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) {
    it = kinds_.emplace(std::string(kind), Kind{now}).first;
  } else if (now - it->second.start >= interval_) {
    // The count has to go out before the entry is reset below.
    if (it->second.counted > 0)
      WriteCount(it->first, it->second);
    it->second = Kind{now};
  }
  Kind& k = it->second;
  if (k.written < burst) {
    ++k.written;
    sink_(detail.empty() ? std::string(kind) : std::string(kind) + ": " + std::string(detail));
  } else {
    ++k.counted;
  }
}

void LogLimit::Flush(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  for (auto it = kinds_.begin(); it != kinds_.end();) {
    if (now - it->second.start < interval_) {
      ++it;
      continue;
    }
    if (it->second.counted > 0)
      WriteCount(it->first, it->second);
    // A kind that went quiet is forgotten, so the next line of it is written at once.
    it = kinds_.erase(it);
  }
}

void LogLimit::FlushAll() {
  std::lock_guard lock(mutex_);
  // Kinds with nothing counted are dropped silently.
  for (auto& [kind, k] : kinds_) {
    if (k.counted > 0)
      WriteCount(kind, k);
  }
  kinds_.clear();
}

}  // namespace rf::gui::web
