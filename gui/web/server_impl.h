// Server::Impl: what the server's thread, its sessions and the application's thread share. The
// sessions (http_session.h, socket_session.h) hold a pointer to it; it outlives them, since the
// thread that runs them stops before it goes.
#pragma once

#include <unistd.h>

// Before Boost.Asio, whose awaitable.hpp uses std::exchange without including it.
#include <utility>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gui/web/input_queue.h"
#include "gui/web/log_limit.h"
#include "gui/web/server.h"

namespace rf::gui::web {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

class HttpSession;
class SocketSession;

// One page's inputs, shared by its socket and the application's thread under Impl::mutex.
struct PageInputs {
  InputQueue queue;
  bool paused = false;  // the socket reads no more until the application makes room
  std::weak_ptr<SocketSession> session;
  std::uint32_t taken = 0;  // the number of its last input the application took
};

// Counts an accepted connection for as long as its session lives.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(std::atomic<int>& open) : open_(open) { ++open_; }
  ~ConnectionSlot() { --open_; }
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;

 private:
  std::atomic<int>& open_;
};

// Declared so that sessions, which tell the shared part when they go, die before it.
struct Server::Impl {
  std::string token;
  std::uint16_t port = 0;

  // Shared with the application's thread.
  std::mutex mutex;
  std::condition_variable changed;
  // The pages with inputs waiting, in the order they are served: one input of each in turn, so
  // a page that floods the program delays another page's input by one of its own at most.
  std::deque<std::shared_ptr<PageInputs>> turns;
  // The pages with numbered inputs taken and not yet answered.
  std::vector<std::weak_ptr<PageInputs>> unanswered;
  bool fullWanted = false;
  int liveSockets = 0;
  // What Server::statistics() reports.
  std::atomic<std::size_t> peakQueued{0};
  std::atomic<std::size_t> queued{0};
  std::atomic<std::size_t> fellBehind{0};
  std::atomic<std::size_t> delivered{0};
  std::atomic<std::size_t> closedBehind{0};
  std::atomic<std::size_t> cut{0};
  std::atomic<std::size_t> acceptFailures{0};
  std::atomic<std::size_t> refusedConnections{0};
  std::atomic<std::size_t> received{0};
  std::atomic<int> connections{0};
  // Each line in one write, so that lines of two threads never mix.
  LogLimit log{[](const std::string& line) {
    const std::string out = "web display: " + line + "\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, out.data(), out.size());
  }};

  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer acceptPause{io};
  net::steady_timer logFlush{io};
  // The server thread's own.
  std::set<std::shared_ptr<SocketSession>> sockets;
  // The connections that have not shown the key, oldest first: at the limit of connections the
  // oldest of them goes for a new one, so a program without the key that holds them all cannot
  // keep the person's page out; a socket, which shows the key to open, never goes for them.
  std::list<std::weak_ptr<HttpSession>> withoutKey;
  // The printer view's requests held until the page store changes, oldest first
  // (http_session.cpp); `heldCount` is read by the store's watcher on the printing thread.
  std::list<std::weak_ptr<HttpSession>> held;
  std::atomic<std::size_t> heldCount{0};
  std::atomic<bool> heldWakePosted{false};
  std::uint64_t pagesWatch = 0;
  bool finishing = false;
  std::shared_ptr<const std::string> last;
  std::chrono::milliseconds acceptWait{0};

  void Accept();
  // Closes the oldest connection that has not shown the key; false when there is none.
  bool DropOneWithoutKey();
  void FlushLogLater();
  // Every line is held to the limit of its kind: the words before its first colon.
  void Trace(std::string_view line, int burst = LogLimit::kBurst) {
    const auto colon = line.find(": ");
    if (colon == std::string_view::npos)
      log.Write(line, "", burst);
    else
      log.Write(line.substr(0, colon), line.substr(colon + 2), burst);
  }
  void WantFull() {
    {
      std::lock_guard lock(mutex);
      fullWanted = true;
    }
    changed.notify_all();
  }
  // Queues one input of a page; false when its queue is full, and the socket must wait for
  // room before it reads on.
  bool Receive(const std::shared_ptr<PageInputs>& inputs, PageMessage message) {
    bool room = true;
    {
      std::lock_guard lock(mutex);
      if (inputs->queue.empty())
        turns.push_back(inputs);
      inputs->queue.Push(std::move(message));
      if (inputs->queue.full()) {
        inputs->paused = true;
        room = false;
      }
    }
    ++received;
    changed.notify_all();
    return room;
  }
  void SocketGone() {
    {
      std::lock_guard lock(mutex);
      --liveSockets;
    }
    changed.notify_all();
  }
};

}  // namespace rf::gui::web
