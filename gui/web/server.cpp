// The HTTP and WebSocket sessions of the web display, on Boost.Beast. Every request passes the
// access decisions of access.h first; a refused one gets 403 and the refusal notice only.
#include "gui/web/server.h"

#include <fcntl.h>

#include <utility>

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "gui/web/access.h"
#include "gui/web/assets.h"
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
// A page that has not taken one message while this many queues' worth of updates went by is
// gone for all purposes; it is closed with 1008 (it broke the rule to read what it is sent).
constexpr int kOverflowsBeforeClose = 16;
constexpr auto kCloseGrace = std::chrono::seconds(5);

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

// Headers every answer carries: nothing cached, no framing by other pages, no sniffing, scripts
// and connections only from this origin.
template <class Body>
void SafeHeaders(http::response<Body>& res) {
  res.set(http::field::cache_control, "no-store");
  res.set("X-Content-Type-Options", "nosniff");
  res.set("X-Frame-Options", "DENY");
  res.set("Referrer-Policy", "no-referrer");
  res.set("Content-Security-Policy",
          "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
          "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
}

}  // namespace

class WsSession;

// Declared so that sessions, which tell the shared part when they go, die before it.
struct Server::Impl {
  std::string token;
  std::uint16_t port = 0;

  // Shared with the application's thread.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<PageMessage> inbox;
  bool fullWanted = false;
  int liveSockets = 0;

  net::io_context io{1};
  tcp::acceptor acceptor{io};
  // The server thread's own.
  std::set<std::shared_ptr<WsSession>> sockets;
  bool finishing = false;
  std::shared_ptr<const std::string> last;
  // For tests: how far a socket's queue grew, and how often a page fell behind.
  std::atomic<std::size_t> peakQueued{0};
  std::atomic<std::size_t> fellBehind{0};
  std::atomic<std::size_t> delivered{0};

  void Accept();
  void Trace(std::string_view what) { std::cerr << "web display: " << what << std::endl; }
  void WantFull() {
    {
      std::lock_guard lock(mutex);
      fullWanted = true;
    }
    changed.notify_all();
  }
  void Receive(PageMessage message) {
    {
      std::lock_guard lock(mutex);
      inbox.push_back(std::move(message));
    }
    changed.notify_all();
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
      : server_(server), ws_(std::move(stream)) {}
  ~WsSession() { server_->SocketGone(); }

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
  bool wantsFull() const { return !ready_ && outbox_.empty(); }

  void QueueDelta(std::shared_ptr<const std::string> delta) {
    if (closeStarted_ || closing_)
      return;
    if (queued_ + delta->size() > kSendQueueLimit && !outbox_.empty()) {
      FallBehind();
      return;
    }
    Queue(std::move(delta));
  }
  void QueueFull(std::shared_ptr<const std::string> full) {
    ready_ = true;
    Queue(std::move(full));
  }
  void End(std::shared_ptr<const std::string> last) {
    closing_ = true;
    Queue(std::move(last));
  }

 private:
  void Queue(std::shared_ptr<const std::string> message) {
    if (closeStarted_)
      return;
    queued_ += message->size();
    outbox_.push_back(std::move(message));
    for (std::size_t peak = server_->peakQueued; queued_ > peak;) {
      if (server_->peakQueued.compare_exchange_weak(peak, queued_))
        break;
    }
    if (outbox_.size() == 1)
      Write();
  }

  // Drops every queued update but the one in flight, which cannot be taken back.
  void FallBehind() {
    if (ready_)
      ++server_->fellBehind;
    ready_ = false;
    while (outbox_.size() > 1) {
      queued_ -= outbox_.back()->size();
      outbox_.pop_back();
    }
    if (++overflows_ < kOverflowsBeforeClose)
      return;
    server_->Trace("closed a page's socket: it took no message while " +
                   std::to_string(kOverflowsBeforeClose) + " queues of updates went by");
    closeCode_ = websocket::close_code::policy_error;
    closing_ = true;
    // The close frame waits behind the message in flight, which the page may never take.
    beast::get_lowest_layer(ws_).expires_after(kCloseGrace);
    Close();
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
        tcp.expires_after(std::chrono::seconds(5));
        beast::error_code ignored;
        tcp.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return Drain();
      }
      Drop();
      return;
    }
    if (in_.size() > kMaxPageMessage) {
      server_->Trace("closed a page's socket: its message exceeded " +
                     std::to_string(kMaxPageMessage) + " bytes");
      in_.consume(in_.size());
      closeCode_ = websocket::close_code::too_big;
      closing_ = true;
      if (outbox_.empty())
        Close();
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
        } else {
          server_->Receive(std::move(*message));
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
                      self->outbox_.pop_front();
                      self->overflows_ = 0;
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
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  Server::Impl* server_;
  websocket::stream<beast::tcp_stream> ws_;
  http::request<http::string_body> request_;
  beast::flat_buffer in_;
  std::array<char, 4096> drain_;
  std::deque<std::shared_ptr<const std::string>> outbox_;
  std::size_t queued_ = 0;  // bytes in outbox_
  int overflows_ = 0;       // since the last message the page took
  bool ready_ = false;
  bool closing_ = false;
  bool closeStarted_ = false;
  websocket::close_code closeCode_ = websocket::close_code::normal;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server::Impl* server, tcp::socket&& socket)
      : server_(server), stream_(std::move(socket)) {}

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
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

void Server::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec == net::error::operation_aborted || !acceptor.is_open())
        return;
      Trace("accept failed: " + ec.message());
    } else {
      KeepFromChildren(socket.native_handle());
      std::make_shared<HttpSession>(this, std::move(socket))->Read();
    }
    Accept();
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
}

Server::Woken Server::Wait(std::chrono::steady_clock::time_point deadline, PageMessage& message) {
  std::unique_lock lock(impl_->mutex);
  impl_->changed.wait_until(lock, deadline,
                            [&] { return !impl_->inbox.empty() || impl_->fullWanted; });
  if (!impl_->inbox.empty()) {
    message = std::move(impl_->inbox.front());
    impl_->inbox.pop_front();
    return Woken::kMessage;
  }
  return impl_->fullWanted ? Woken::kFullWanted : Woken::kTimeout;
}

Server::Statistics Server::statistics() const {
  return {impl_->peakQueued, impl_->fellBehind, impl_->delivered};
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
      }
    }
    ++impl->delivered;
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
}

}  // namespace rf::gui::web
