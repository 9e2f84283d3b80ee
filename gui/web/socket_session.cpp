// The page's socket on Boost.Beast: a queue of messages written one at a time, a page that falls
// behind dropped to one whole model, and a close that a page which reads nothing cannot hold up.
#include "gui/web/socket_session.h"

#include <utility>

#include "gui/web/protocol.h"

namespace rf::gui::web {
namespace {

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

}  // namespace

SocketSession::SocketSession(Server::Impl* server, beast::tcp_stream&& stream)
    : server_(server), slot_(server->connections), ws_(std::move(stream)), cut_(server->io) {}

SocketSession::~SocketSession() {
  server_->queued -= queued_;
  server_->SocketGone();
}

void SocketSession::Start(http::request<http::string_body> request, std::string protocol) {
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

void SocketSession::QueueDelta(std::shared_ptr<const std::string> delta) {
  if (closing_)
    return;
  if (queued_ + delta->size() > kSendQueueLimit && !outbox_.empty()) {
    FallBehind();
    Miss(delta->size());
    return;
  }
  Queue(std::move(delta));
}

void SocketSession::QueueFull(std::shared_ptr<const std::string> full) {
  ready_ = true;
  Queue(std::move(full));
  if (heldAnswer_)
    Queue(std::exchange(heldAnswer_, nullptr));
}

// A page that is behind lacks the changes the answer follows, so it gets the answer after its
// whole model; only the newest answer matters.
void SocketSession::QueueAnswer(std::shared_ptr<const std::string> answer) {
  if (closing_)
    return;
  if (ready_)
    Queue(std::move(answer));
  else
    heldAnswer_ = std::move(answer);
}

void SocketSession::QueueReply(std::shared_ptr<const std::string> reply) {
  if (ready_)
    QueueDelta(std::move(reply));
}

void SocketSession::Miss(std::size_t bytes) {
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

void SocketSession::End(std::shared_ptr<const std::string> last) {
  closing_ = true;
  Queue(std::move(last));
  WatchClose();
}

void SocketSession::ReadAgain() {
  if (!closeStarted_)
    Read();
}

void SocketSession::Queue(std::shared_ptr<const std::string> message) {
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
void SocketSession::DropQueued() {
  while (outbox_.size() > 1) {
    queued_ -= outbox_.back()->size();
    server_->queued -= outbox_.back()->size();
    outbox_.pop_back();
  }
}

void SocketSession::FallBehind() {
  if (ready_)
    ++server_->fellBehind;
  ready_ = false;
  DropQueued();
}

// Closes with `code` once the message in flight is written, and sends nothing else.
void SocketSession::CloseWith(websocket::close_code code, const std::string& why) {
  server_->Trace(why);
  closeCode_ = code;
  closing_ = true;
  DropQueued();
  WatchClose();
  if (outbox_.empty())
    Close();
}

// A page that takes nothing while its socket is closed is cut off, however far the close got:
// the close frame cannot pass a message the page does not read, and its answer may never come.
// Every message the page takes gives it the time anew.
void SocketSession::WatchClose() {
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

void SocketSession::Read() {
  ws_.async_read(
      in_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

void SocketSession::OnRead(beast::error_code ec) {
  if (ec) {
    if (ec == websocket::error::message_too_big) {
      server_->Trace("closed a page's socket: its message exceeded " +
                     std::to_string(kHardMessageLimit) + " bytes");
      // The close frame (1009) is on its way; closing now with the message's rest unread would
      // reset the connection and the page would never see why.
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

void SocketSession::Drain() {
  beast::get_lowest_layer(ws_).async_read_some(
      net::buffer(drain_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec)
          return self->Drop();
        self->Drain();
      });
}

void SocketSession::Write() {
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

void SocketSession::Close() {
  if (std::exchange(closeStarted_, true))
    return;
  ws_.async_close(closeCode_, [self = shared_from_this()](beast::error_code) { self->Drop(); });
}

void SocketSession::Drop() {
  server_->sockets.erase(shared_from_this());
  cut_.cancel();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace rf::gui::web
