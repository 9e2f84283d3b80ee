// Trouble that a page or a stranger on this machine can cause as often as it likes (a refused
// request, a dropped message, a full descriptor table) must not fill the log: each kind is
// written a few times per interval, and what goes beyond is counted in one line at the end.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace rf::gui::web {

class LogLimit {
 public:
  using Clock = std::chrono::steady_clock;
  using Sink = std::function<void(const std::string& line)>;

  static constexpr int kBurst = 5;
  static constexpr Clock::duration kInterval = std::chrono::seconds(10);

  // `sink` takes each line as it goes out, without its end of line.
  explicit LogLimit(Sink sink, Clock::duration interval = kInterval);

  // Writes "`kind`: `detail`" unless `burst` lines of `kind` went out in its current interval;
  // then only counts it. The first line of a kind starts its interval.
  void Write(std::string_view kind, std::string_view detail, int burst = kBurst,
             Clock::time_point now = Clock::now());
  // Writes "`kind`: N more in the last 10 s" for every kind whose interval ended with lines
  // counted, and starts that kind afresh.
  void Flush(Clock::time_point now = Clock::now());
  // The counts of every kind, ended or not: nothing counted is lost when the program ends.
  void FlushAll();

 private:
  struct Kind {
    Clock::time_point start;
    int written = 0;
    long counted = 0;
  };
  void WriteCount(const std::string& kind, Kind& k);

  Sink sink_;
  Clock::duration interval_;
  std::mutex mutex_;
  std::map<std::string, Kind, std::less<>> kinds_;
};

}  // namespace rf::gui::web
