// The server of the web display: its thread, the listening socket and the connections it
// accepts, and the calls by which the application's thread hands strings and inputs across.
#include "gui/web/server.h"

#include <fcntl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "gui/web/http_session.h"
#include "gui/web/server_impl.h"
#include "gui/web/socket_session.h"

namespace rf::gui::web {
namespace {

// Connections beyond this are closed as soon as they are accepted: a person needs a few, and
// the program's files need descriptors too.
constexpr int kMaxConnections = 128;
// Accepting again after the system refused (no descriptors left) waits this long at first and
// twice as long after every further refusal.
constexpr auto kAcceptPauseFirst = std::chrono::milliseconds(10);
constexpr auto kAcceptPauseMost = std::chrono::seconds(1);
// How often the counts of lines held back are written.
constexpr auto kLogFlushEvery = std::chrono::seconds(1);

// Marks the descriptor to be closed when a child process starts another program, which would
// otherwise hold the socket open. The present flags are read first so that they are kept.
void KeepFromChildren(int fd) {
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

// Keeps one accept pending at a time: each handler starts the next, at once after a connection or
// after a pause when the system refused.
void Server::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      // Finish closes the acceptor; returning without another Accept ends the chain.
      if (ec == net::error::operation_aborted || !acceptor.is_open())
        return;
      // Mostly the descriptors ran out; trying again at once would only spin until some close.
      ++acceptFailures;
      // From 0 the doubling is still 0 and is raised to 10 ms; then come 20, 40 and so on to 640
      // ms, and from there 1 second each time.
      acceptWait = std::clamp(acceptWait * 2, std::chrono::milliseconds(kAcceptPauseFirst),
                              std::chrono::milliseconds(kAcceptPauseMost));
      Trace("accept failed: " + ec.message() + "; trying again in " +
                std::to_string(acceptWait.count()) + " ms",
            1);
      acceptPause.expires_after(acceptWait);
      acceptPause.async_wait([this](beast::error_code ec) {
        if (!ec)
          Accept();
      });
      return;
    }
    // One success starts the pauses over from the shortest.
    acceptWait = std::chrono::milliseconds(0);
    // At the limit, room is first sought by dropping a connection from withoutKey. The new one is
    // refused only if none could be dropped.
    if (connections >= kMaxConnections && !DropOneWithoutKey()) {
      ++refusedConnections;
      Trace("refused a connection: " + std::to_string(kMaxConnections) + " are open");
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      KeepFromChildren(socket.native_handle());
      // An answer goes out whole at once, not held back for the acknowledgement of its start.
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpSession>(this, std::move(socket))->Read();
    }
    Accept();
  });
}

bool Server::Impl::DropOneWithoutKey() {
  // Goes from the oldest entry on. An entry is removed whether its session is already gone,
  // declines to be dropped or is dropped, so the queue shrinks at every step and the loop ends.
  while (!withoutKey.empty()) {
    const auto oldest = withoutKey.front().lock();
    withoutKey.pop_front();
    if (oldest && oldest->Drop())
      return true;
  }
  return false;
}

void Server::Impl::FlushLogLater() {
  logFlush.expires_after(kLogFlushEvery);
  logFlush.async_wait([this](beast::error_code ec) {
    if (ec)
      return;
    log.Flush();
    FlushLogLater();
  });
}

// Binds the port and queues the first work before the thread starts, because io.run() would return
// at once with nothing to do.
Server::Server(std::uint16_t port, bool free_port_if_taken, std::string token)
    : impl_(std::make_unique<Impl>()) {
  impl_->token = std::move(token);
  auto& acceptor = impl_->acceptor;
  const auto loopback = net::ip::make_address_v4("127.0.0.1");
  auto listen = [&](std::uint16_t p) {
    beast::error_code ec;
    // On the second try the acceptor is still open from the first and must be closed before it can
    // be opened again.
    if (acceptor.is_open())
      acceptor.close(ec);
    acceptor.open(tcp::v4());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind({loopback, p}, ec);
    if (!ec)
      acceptor.listen(net::socket_base::max_listen_connections, ec);
    return ec;
  };
  beast::error_code ec = listen(port);
  // Port 0 lets the system choose a free port. Any other error, or a taken port without leave to
  // change, ends in the exception below.
  if (ec == net::error::address_in_use && free_port_if_taken)
    ec = listen(0);
  if (ec) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             ec.message());
  }
  KeepFromChildren(acceptor.native_handle());
  // Read back from the socket, since with port 0 the number is known only after binding.
  port_ = impl_->port = acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->FlushLogLater();
  WatchPrinterPages(*impl_);
  thread_ = std::thread([impl = impl_.get()] {
    // An exception from a handler leaves run(), which may simply be called again and goes on with
    // the remaining work. A normal return ends the thread.
    for (;;) {
      try {
        impl->io.run();
        return;
      } catch (const std::exception& e) {
        // One broken session must not take the display down with it.
        impl->Trace(std::string("a session failed: ") + e.what());
      }
    }
  });
}

// The thread is joined before the last flush and before impl_ goes, since it uses both. After
// Finish it has already been joined, and joinable() is false.
Server::~Server() {
  StopWatchingPrinterPages(*impl_);
  impl_->io.stop();
  if (thread_.joinable())
    thread_.join();
  impl_->log.FlushAll();
}

void Server::Log(std::string_view line) {
  impl_->Trace(line);
}

Server::Woken Server::Wait(std::chrono::steady_clock::time_point deadline, PageMessage& message) {
  std::unique_lock lock(impl_->mutex);
  impl_->changed.wait_until(lock, deadline,
                            [&] { return !impl_->turns.empty() || impl_->fullWanted; });
  // Waiting inputs come before a wish for the full model. That wish is only reported here and
  // stays set until TakeFullWanted clears it.
  if (impl_->turns.empty())
    return impl_->fullWanted ? Woken::kFullWanted : Woken::kTimeout;
  const auto page = std::move(impl_->turns.front());
  // Pages take turns: the page leaves the front and, if it has more, joins the back below. With
  // three inputs from A and one from B the order is A, B, A, A.
  impl_->turns.pop_front();
  message = page->queue.Pop();
  lastPage_ = page;
  if (message.seq != 0) {
    // A `taken` of 0 means the page is not yet in `unanswered`, so it is added once however many
    // inputs follow. After inputs 4 and 5, a single answer for 5 covers both.
    if (page->taken == 0)
      impl_->unanswered.push_back(page);
    page->taken = message.seq;
  }
  if (!page->queue.empty())
    impl_->turns.push_back(page);
  // Reading on once half the queue is free, not at every input taken.
  if (page->paused && page->queue.size() <= InputQueue::kLimit / 2) {
    page->paused = false;
    // The session is worked on by the io thread, so the call is posted there. The weak pointer
    // lets it lapse if the socket has gone meanwhile.
    net::post(impl_->io, [session = page->session] {
      if (const auto s = session.lock())
        s->ReadAgain();
    });
  }
  return Woken::kMessage;
}

Server::Statistics Server::statistics() const {
  Statistics s;
  s.peakQueuedBytes = impl_->peakQueued;
  s.queuedBytes = impl_->queued;
  s.fellBehind = impl_->fellBehind;
  s.delivered = impl_->delivered;
  s.closedBehind = impl_->closedBehind;
  s.cut = impl_->cut;
  s.acceptFailures = impl_->acceptFailures;
  s.refusedConnections = impl_->refusedConnections;
  s.received = impl_->received;
  // Raised to 0 first, because a negative count would become a huge number in the unsigned type.
  s.connections = static_cast<std::size_t>(std::max(0, impl_->connections.load()));
  return s;
}

bool Server::TakeFullWanted() {
  std::lock_guard lock(impl_->mutex);
  // Reading and clearing under one lock means that a request arriving just afterwards is kept for
  // the next round.
  return std::exchange(impl_->fullWanted, false);
}

// The strings are moved into shared constant ones, so all sockets send the same copy.
void Server::Deliver(std::optional<std::string> delta, std::optional<std::string> full) {
  std::shared_ptr<const std::string> d, f;
  if (delta)
    d = std::make_shared<const std::string>(std::move(*delta));
  if (full)
    f = std::make_shared<const std::string>(std::move(*full));
  net::post(impl_->io, [impl = impl_.get(), d, f] {
    // Walks a copy, so that the set of sockets may change while the sessions are being called.
    for (const auto& s : std::vector(impl->sockets.begin(), impl->sockets.end())) {
      if (s->ready()) {
        // A session that is ready gets the delta alone. One that wants the full model gets that
        // without the delta, since `full` is to include it already. The rest only note the size of
        // what they missed.
        if (d)
          s->QueueDelta(d);
      } else if (f && s->wantsFull()) {
        s->QueueFull(f);
      } else if (d) {
        s->Miss(d->size());
      }
    }
    ++impl->delivered;
  });
}

void Server::Reply(std::string message) {
  // Goes to the page whose message Wait returned last; if that page is gone, the message is
  // dropped.
  const auto page = lastPage_.lock();
  if (!page)
    return;
  std::weak_ptr<SocketSession> session;
  {
    // The page's session is read under the mutex, and the posting is done after it is released.
    std::lock_guard lock(impl_->mutex);
    session = page->session;
  }
  net::post(impl_->io, [session, m = std::make_shared<const std::string>(std::move(message))] {
    if (const auto s = session.lock())
      s->QueueReply(m);
  });
}

void Server::Answered() {
  std::vector<std::pair<std::weak_ptr<SocketSession>, std::uint32_t>> answers;
  {
    std::lock_guard lock(impl_->mutex);
    for (const auto& weak : impl_->unanswered) {
      if (const auto page = weak.lock()) {
        // Setting `taken` back to 0 lets the page be listed again at its next numbered input.
        answers.emplace_back(page->session, std::exchange(page->taken, 0));
      }
    }
    impl_->unanswered.clear();
  }
  if (answers.empty())
    return;
  net::post(impl_->io, [answers = std::move(answers)] {
    for (const auto& [session, seq] : answers) {
      if (const auto s = session.lock())
        s->QueueAnswer(std::make_shared<const std::string>(AnswerMessage(seq)));
    }
  });
}

void Server::Finish(std::string last) {
  // A second call does nothing, so the first last message stands.
  if (finished_)
    return;
  finished_ = true;
  auto message = std::make_shared<const std::string>(std::move(last));
  net::post(impl_->io, [impl = impl_.get(), message] {
    // Set on the io thread, together with the closing of the acceptor, before the present sockets
    // are told to end.
    impl->finishing = true;
    impl->last = message;
    beast::error_code ignored;
    impl->acceptor.close(ignored);
    for (const auto& s : std::vector(impl->sockets.begin(), impl->sockets.end())) {
      s->End(message);
    }
  });
  {
    std::unique_lock lock(impl_->mutex);
    // Gives the sockets up to two seconds to send the last message and close. The io must not be
    // stopped earlier, as that would cut them off.
    impl_->changed.wait_for(lock, std::chrono::seconds(2), [&] { return impl_->liveSockets == 0; });
  }
  impl_->io.stop();
  if (thread_.joinable())
    thread_.join();
  impl_->log.FlushAll();
}

}  // namespace rf::gui::web
