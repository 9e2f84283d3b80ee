// The server of the web display: one thread of its own running Asio, serving the page over HTTP
// and the model over a WebSocket to every page that connects. The application's thread talks to
// it only through the calls below, which hand strings and inputs across under a lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "gui/web/protocol.h"

namespace rf::gui::web {

struct PageInputs;

class Server {
 public:
  // Listens on 127.0.0.1:`port` (0 = any free port). When the port is taken and
  // `free_port_if_taken` is set, listens on a free port instead; otherwise throws
  // std::runtime_error naming the port.
  Server(std::uint16_t port, bool free_port_if_taken, std::string token);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  std::uint16_t port() const { return port_; }

  enum class Woken { kTimeout, kMessage, kFullWanted };
  // Waits until `deadline` for a message of a page, or for a page that needs the whole model.
  // The pages' inputs are taken one page at a time in turn.
  Woken Wait(std::chrono::steady_clock::time_point deadline, PageMessage& message);
  // Whether a page waits for the whole model; clears the wish.
  bool TakeFullWanted();
  // Sends `message` to the page whose message Wait returned last, if it still has the model.
  void Reply(std::string message);
  // Sends `delta` to every page that has the model, and `full` to every page that waits for it.
  void Deliver(std::optional<std::string> delta, std::optional<std::string> full);
  // The program waits for input again: each page whose numbered inputs were taken since is told
  // the number of its last, after what was delivered before.
  void Answered();
  // Writes `line` to the display's log, held to the limit of its kind (the words before its
  // first ": ") as every line of the server is: a page can cause it as often as it likes.
  void Log(std::string_view line);
  // Sends `last` to every page, closes the sockets and stops the thread (waits at most a second
  // or two for slow pages).
  void Finish(std::string last);

  struct Statistics {
    std::size_t peakQueuedBytes = 0;     // the most any one socket held unsent
    std::size_t queuedBytes = 0;         // what all sockets hold unsent now
    std::size_t fellBehind = 0;          // times a page's queued updates were dropped for a resync
    std::size_t delivered = 0;           // calls of Deliver the server's thread has handled
    std::size_t closedBehind = 0;        // sockets closed (1008) for staying behind
    std::size_t cut = 0;                 // sockets cut because their page took nothing
    std::size_t acceptFailures = 0;      // connections the system would not hand over
    std::size_t refusedConnections = 0;  // connections closed at once: too many were open
    std::size_t received = 0;            // inputs the pages sent that were queued
    std::size_t connections = 0;         // connections open now
  };
  Statistics statistics() const;

  struct Impl;

 private:
  std::uint16_t port_ = 0;
  std::unique_ptr<Impl> impl_;
  std::weak_ptr<PageInputs> lastPage_;  // whose message Wait returned last
  std::thread thread_;
  bool finished_ = false;
};

}  // namespace rf::gui::web
