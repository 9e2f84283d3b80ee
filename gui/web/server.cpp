// The HTTP and WebSocket sessions of the web display, on Boost.Beast. Every request passes the
// access decisions of access.h first; a refused one gets 403 and the refusal notice only.
#include "gui/web/server.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "gui/web/access.h"
#include "gui/web/assets.h"
#include "gui/web/input_queue.h"
#include "gui/web/log_limit.h"
#include "gui/web/printer_document.h"

namespace rf::gui::web {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr std::size_t kHeaderLimit = 8 * 1024;
constexpr auto kHttpIdle = std::chrono::seconds(30);
// Messages up to this size are read whole, so that one over kMaxPageMessage can be refused with
// a proper close (1009) the page can see; beyond it Beast cuts the connection.
constexpr std::size_t kHardMessageLimit = 1024 * 1024;
// Updates a socket may hold for a page that does not read them. Beyond it the page is behind:
// its queued updates go, and it gets one whole model once it has taken what is in flight.
constexpr std::size_t kSendQueueLimit = 4 * 1024 * 1024;
// A page that has not taken one message while this many bytes of updates went by is gone for
// all purposes; it is closed with 1008 (it broke the rule to read what it is sent).
constexpr std::size_t kMissedBeforeClose = 16 * kSendQueueLimit;
// A socket being closed whose page takes nothing for this long is cut: its close frame waits
// behind a message the page may never read.
constexpr auto kCloseGrace = std::chrono::seconds(5);
// Connections beyond this are closed as soon as they are accepted: a person needs a few, and
// the program's files need descriptors too.
constexpr int kMaxConnections = 128;
// Accepting again after the system refused (no descriptors left) waits this long at first and
// twice as long after every further refusal.
constexpr auto kAcceptPauseFirst = std::chrono::milliseconds(10);
constexpr auto kAcceptPauseMost = std::chrono::seconds(1);
// How often the counts of lines held back are written.
constexpr auto kLogFlushEvery = std::chrono::seconds(1);

std::string_view View(beast::string_view s) {
  return {s.data(), s.size()};
}

const Asset* FindAsset(std::string_view path) {
  for (const Asset& a : PageAssets()) {
    if (path == a.path)
      return &a;
  }
  return nullptr;
}

// The printer view: its document, and the pages it polls.
constexpr std::string_view kPrinterView = "/drucker";
constexpr std::string_view kPrinterData = "/drucker.json";

bool CarriesData(std::string_view path) {
  return path == kPrinterData;
}

void KeepFromChildren(int fd) {
  ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// Headers every answer carries: nothing cached, no framing by other pages, no sniffing, scripts,
// fonts and connections only from this origin.
template <class Body>
void SafeHeaders(http::response<Body>& res) {
  res.set(http::field::cache_control, "no-store");
  res.set("X-Content-Type-Options", "nosniff");
  res.set("X-Frame-Options", "DENY");
  res.set("Referrer-Policy", "no-referrer");
  res.set("Content-Security-Policy",
          "default-src 'none'; script-src 'self'; style-src 'self'; font-src 'self'; "
          "img-src 'self' data:; "
          "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
}

}  // namespace

class WsSession;

// One page's inputs, shared by its socket and the application's thread under Impl::mutex.
struct PageInputs {
  InputQueue queue;
  bool paused = false;  // the socket reads no more until the application makes room
  std::weak_ptr<WsSession> session;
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
  std::set<std::shared_ptr<WsSession>> sockets;
  bool finishing = false;
  std::shared_ptr<const std::string> last;
  std::chrono::milliseconds acceptWait{0};

  void Accept();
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

class WsSession : public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(Server::Impl* server, beast::tcp_stream&& stream)
      : server_(server), slot_(server->connections), ws_(std::move(stream)), cut_(server->io) {}
  ~WsSession() {
    server_->queued -= queued_;
    server_->SocketGone();
  }

  // `protocol` is the subprotocol the page presented its key in; the answer must name it.
  void Start(http::request<http::string_body> request, std::string protocol) {
    request_ = std::move(request);
    ws_.set_option(websocket::stream_base::decorator(
        [protocol = std::move(protocol)](websocket::response_type& res) {
          res.set(http::field::sec_websocket_protocol, protocol);
        }));
    {
      std::lock_guard lock(server_->mutex);
      ++server_->liveSockets;
    }
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kHardMessageLimit);
    ws_.text(true);
    ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
      if (ec)
        return;
      self->server_->sockets.insert(self);
      {
        std::lock_guard lock(self->server_->mutex);
        self->inputs_->session = self;
      }
      if (self->server_->finishing) {
        self->Queue(self->server_->last);
        self->closing_ = true;
        return;
      }
      self->server_->WantFull();
      self->Read();
    });
  }

  bool ready() const { return ready_; }

  // A page that is behind gets its whole model only once the message in flight has gone, so
  // it never holds more than that one and the model.
  bool wantsFull() const { return !ready_ && !closing_ && outbox_.empty(); }

  void QueueDelta(std::shared_ptr<const std::string> delta) {
    if (closing_)
      return;
    if (queued_ + delta->size() > kSendQueueLimit && !outbox_.empty()) {
      FallBehind();
      Miss(delta->size());
      return;
    }
    Queue(std::move(delta));
  }
  void QueueFull(std::shared_ptr<const std::string> full) {
    ready_ = true;
    Queue(std::move(full));
  }
  // Small and never dropped: a page that waits for it holds the person's typing.
  void QueueAnswer(std::shared_ptr<const std::string> answer) {
    if (!closing_)
      Queue(std::move(answer));
  }
  // An update that a page which is behind does not get.
  void Miss(std::size_t bytes) {
    if (closing_ || outbox_.empty())
      return;
    missed_ += bytes;
    if (missed_ <= kMissedBeforeClose)
      return;
    ++server_->closedBehind;
    CloseWith(websocket::close_code::policy_error,
              "closed a page's socket: it took no message while " + std::to_string(missed_) +
                  " bytes of updates went by");
  }
  void End(std::shared_ptr<const std::string> last) {
    closing_ = true;
    Queue(std::move(last));
    WatchClose();
  }
  // The application made room in the page's input queue. A close under way reads by itself.
  void ReadAgain() {
    if (!closeStarted_)
      Read();
  }

 private:
  void Queue(std::shared_ptr<const std::string> message) {
    if (closeStarted_)
      return;
    queued_ += message->size();
    server_->queued += message->size();
    outbox_.push_back(std::move(message));
    for (std::size_t peak = server_->peakQueued; queued_ > peak;) {
      if (server_->peakQueued.compare_exchange_weak(peak, queued_))
        break;
    }
    if (outbox_.size() == 1)
      Write();
  }

  // Drops every queued message but the one in flight, which cannot be taken back.
  void DropQueued() {
    while (outbox_.size() > 1) {
      queued_ -= outbox_.back()->size();
      server_->queued -= outbox_.back()->size();
      outbox_.pop_back();
    }
  }

  void FallBehind() {
    if (ready_)
      ++server_->fellBehind;
    ready_ = false;
    DropQueued();
  }

  // Closes with `code` once the message in flight is written, and sends nothing else.
  void CloseWith(websocket::close_code code, const std::string& why) {
    server_->Trace(why);
    closeCode_ = code;
    closing_ = true;
    DropQueued();
    WatchClose();
    if (outbox_.empty())
      Close();
  }

  // A page that takes nothing while its socket is closed is cut off, however far the close
  // got: the close frame cannot pass a message the page does not read, and its answer may
  // never come. Every message the page takes gives it the time anew.
  void WatchClose() {
    cut_.expires_after(kCloseGrace);
    cut_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec)
        return;
      ++self->server_->cut;
      self->server_->Trace("cut a page's socket: it took nothing for " +
                           std::to_string(kCloseGrace.count()) + " s while it was closed");
      beast::get_lowest_layer(self->ws_).close();
    });
  }

  void Read() {
    ws_.async_read(
        in_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      if (ec == websocket::error::message_too_big) {
        server_->Trace("closed a page's socket: its message exceeded " +
                       std::to_string(kHardMessageLimit) + " bytes");
        // The close frame (1009) is on its way; closing now with the message's rest unread
        // would reset the connection and the page would never see why.
        auto& tcp = beast::get_lowest_layer(ws_);
        tcp.expires_after(kCloseGrace);
        beast::error_code ignored;
        tcp.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return Drain();
      }
      Drop();
      return;
    }
    if (in_.size() > kMaxPageMessage) {
      in_.consume(in_.size());
      CloseWith(websocket::close_code::too_big, "closed a page's socket: its message exceeded " +
                                                    std::to_string(kMaxPageMessage) + " bytes");
      return;
    }
    const std::string text = beast::buffers_to_string(in_.data());
    in_.consume(in_.size());
    if (!server_->finishing) {
      std::string why;
      if (!ws_.got_text()) {
        server_->Trace("dropped a message from the page: not text");
      } else if (auto message = ParsePageMessage(text, why)) {
        if (message->kind == PageMessage::Kind::kResync) {
          ready_ = false;
          server_->WantFull();
        } else if (!server_->Receive(inputs_, std::move(*message))) {
          return;  // the application calls ReadAgain when it has made room
        }
      } else {
        server_->Trace("dropped a message from the page: " + why);
      }
    }
    Read();
  }

  void Drain() {
    beast::get_lowest_layer(ws_).async_read_some(
        net::buffer(drain_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
          if (ec)
            return self->Drop();
          self->Drain();
        });
  }

  void Write() {
    ws_.async_write(net::buffer(*outbox_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                      if (ec) {
                        self->Drop();
                        return;
                      }
                      self->queued_ -= self->outbox_.front()->size();
                      self->server_->queued -= self->outbox_.front()->size();
                      self->outbox_.pop_front();
                      self->missed_ = 0;
                      if (self->closing_)
                        self->WatchClose();
                      if (!self->outbox_.empty()) {
                        self->Write();
                      } else if (self->closing_) {
                        self->Close();
                      } else if (!self->ready_) {
                        self->server_->WantFull();
                      }
                    });
  }

  void Close() {
    if (std::exchange(closeStarted_, true))
      return;
    ws_.async_close(closeCode_, [self = shared_from_this()](beast::error_code) { self->Drop(); });
  }

  void Drop() {
    server_->sockets.erase(shared_from_this());
    cut_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  Server::Impl* server_;
  ConnectionSlot slot_;
  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer cut_;
  std::shared_ptr<PageInputs> inputs_ = std::make_shared<PageInputs>();
  http::request<http::string_body> request_;
  beast::flat_buffer in_;
  std::array<char, 4096> drain_;
  std::deque<std::shared_ptr<const std::string>> outbox_;
  std::size_t queued_ = 0;  // bytes in outbox_
  std::size_t missed_ = 0;  // bytes of updates since the last message the page took
  bool ready_ = false;
  bool closing_ = false;
  bool closeStarted_ = false;
  websocket::close_code closeCode_ = websocket::close_code::normal;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server::Impl* server, tcp::socket&& socket)
      : server_(server), slot_(server->connections), stream_(std::move(socket)) {}

  void Read() {
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(1024);
    stream_.expires_after(kHttpIdle);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec)
                         return self->Close();
                       self->Answer(self->parser_->release());
                     });
  }

 private:
  void Answer(http::request<http::string_body> req) {
    const std::string_view host = View(req[http::field::host]);
    RequestFacts facts{View(req.method_string()),
                       View(req.target()),
                       host,
                       View(req[http::field::origin]),
                       View(req[beast::string_view(kKeyHeader.data(), kKeyHeader.size())]),
                       View(req[http::field::sec_websocket_protocol]),
                       websocket::is_upgrade(req)};
    const AccessDecision d = Decide(facts, server_->token, server_->port, CarriesData);
    if (d.verdict == AccessDecision::Verdict::kForbidden) {
      server_->Trace("refused a request: " + d.why);
      auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden,
                                                                     req.version());
      SafeHeaders(*res);
      res->set(http::field::content_type, "text/html; charset=utf-8");
      res->body() = RefusalPage();
      res->keep_alive(false);
      res->prepare_payload();
      // An answer to HEAD names the length of the notice it leaves out.
      if (req.method() == http::verb::head)
        res->body().clear();
      return Send(res);
    }
    if (d.verdict == AccessDecision::Verdict::kServe && d.path == "/ws") {
      std::make_shared<WsSession>(server_, std::move(stream_))->Start(std::move(req), d.protocol);
      return;
    }
    if (d.path == kKeyCheckPath) {
      auto res = std::make_shared<http::response<http::empty_body>>(http::status::no_content,
                                                                    req.version());
      SafeHeaders(*res);
      res->keep_alive(req.keep_alive());
      res->prepare_payload();
      return Send(res);
    }
    if (d.path == kPrinterData) {
      const std::string_view target = View(req.target());
      const auto question = target.find('?');
      auto res =
          std::make_shared<http::response<http::string_body>>(http::status::ok, req.version());
      SafeHeaders(*res);
      res->set(http::field::content_type, "application/json; charset=utf-8");
      res->body() = PrinterPagesAnswer(
          question == std::string_view::npos ? std::string_view() : target.substr(question + 1));
      res->keep_alive(req.keep_alive());
      res->prepare_payload();
      return Send(res);
    }
    const Asset* asset = FindAsset(d.path == kPrinterView ? "/drucker.html" : d.path);
    if (asset == nullptr) {
      auto res = std::make_shared<http::response<http::string_body>>(http::status::not_found,
                                                                     req.version());
      SafeHeaders(*res);
      res->set(http::field::content_type, "text/plain; charset=utf-8");
      res->body() = "Nicht gefunden\n";
      res->keep_alive(req.keep_alive());
      res->prepare_payload();
      return Send(res);
    }
    auto res = std::make_shared<http::response<http::buffer_body>>(http::status::ok, req.version());
    SafeHeaders(*res);
    res->set(http::field::content_type, asset->contentType);
    res->body().data = const_cast<unsigned char*>(asset->data);
    res->body().size = asset->size;
    res->body().more = false;
    res->keep_alive(req.keep_alive());
    res->prepare_payload();
    Send(res);
  }

  template <class Response>
  void Send(std::shared_ptr<Response> res) {
    http::async_write(stream_, *res,
                      [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                        if (ec || !res->keep_alive())
                          return self->Close();
                        self->Read();
                      });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  Server::Impl* server_;
  ConnectionSlot slot_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

void Server::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec == net::error::operation_aborted || !acceptor.is_open())
        return;
      // Mostly the descriptors ran out; trying again at once would only spin until some close.
      ++acceptFailures;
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
    acceptWait = std::chrono::milliseconds(0);
    if (connections >= kMaxConnections) {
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

void Server::Impl::FlushLogLater() {
  logFlush.expires_after(kLogFlushEvery);
  logFlush.async_wait([this](beast::error_code ec) {
    if (ec)
      return;
    log.Flush();
    FlushLogLater();
  });
}

Server::Server(std::uint16_t port, bool free_port_if_taken, std::string token)
    : impl_(std::make_unique<Impl>()) {
  impl_->token = std::move(token);
  auto& acceptor = impl_->acceptor;
  const auto loopback = net::ip::make_address_v4("127.0.0.1");
  auto listen = [&](std::uint16_t p) {
    beast::error_code ec;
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
  if (ec == net::error::address_in_use && free_port_if_taken)
    ec = listen(0);
  if (ec) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             ec.message());
  }
  KeepFromChildren(acceptor.native_handle());
  port_ = impl_->port = acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->FlushLogLater();
  thread_ = std::thread([impl = impl_.get()] {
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

Server::~Server() {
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
  if (impl_->turns.empty())
    return impl_->fullWanted ? Woken::kFullWanted : Woken::kTimeout;
  const auto page = std::move(impl_->turns.front());
  impl_->turns.pop_front();
  message = page->queue.Pop();
  if (message.seq != 0) {
    if (page->taken == 0)
      impl_->unanswered.push_back(page);
    page->taken = message.seq;
  }
  if (!page->queue.empty())
    impl_->turns.push_back(page);
  // Reading on once half the queue is free, not at every input taken.
  if (page->paused && page->queue.size() <= InputQueue::kLimit / 2) {
    page->paused = false;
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
  s.connections = static_cast<std::size_t>(std::max(0, impl_->connections.load()));
  return s;
}

bool Server::TakeFullWanted() {
  std::lock_guard lock(impl_->mutex);
  return std::exchange(impl_->fullWanted, false);
}

void Server::Deliver(std::optional<std::string> delta, std::optional<std::string> full) {
  std::shared_ptr<const std::string> d, f;
  if (delta)
    d = std::make_shared<const std::string>(std::move(*delta));
  if (full)
    f = std::make_shared<const std::string>(std::move(*full));
  net::post(impl_->io, [impl = impl_.get(), d, f] {
    for (const auto& s : std::vector(impl->sockets.begin(), impl->sockets.end())) {
      if (s->ready()) {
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

void Server::Answered() {
  std::vector<std::pair<std::weak_ptr<WsSession>, std::uint32_t>> answers;
  {
    std::lock_guard lock(impl_->mutex);
    for (const auto& weak : impl_->unanswered) {
      if (const auto page = weak.lock()) {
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
  if (finished_)
    return;
  finished_ = true;
  auto message = std::make_shared<const std::string>(std::move(last));
  net::post(impl_->io, [impl = impl_.get(), message] {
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
    impl_->changed.wait_for(lock, std::chrono::seconds(2), [&] { return impl_->liveSockets == 0; });
  }
  impl_->io.stop();
  if (thread_.joinable())
    thread_.join();
  impl_->log.FlushAll();
}

}  // namespace rf::gui::web
