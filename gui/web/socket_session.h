// One page's WebSocket: the model's messages out to the page in order, under the limits that keep
// a page which does not read from costing the program more than a few megabytes, and the page's
// inputs in to the application's queue. Lives on the server's thread only.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "gui/web/server_impl.h"

namespace rf::gui::web {

class SocketSession : public std::enable_shared_from_this<SocketSession> {
 public:
  SocketSession(Server::Impl* server, beast::tcp_stream&& stream);
  ~SocketSession();

  // Answers the handshake `request`, which presented the page's key in the subprotocol
  // `protocol`; the answer must name it.
  void Start(http::request<http::string_body> request, std::string protocol);

  bool ready() const { return ready_; }

  // A page that is behind gets its whole model only once the message in flight has gone, so
  // it never holds more than that one and the model.
  bool wantsFull() const { return !ready_ && !closing_ && outbox_.empty(); }

  void QueueDelta(std::shared_ptr<const std::string> delta);
  void QueueFull(std::shared_ptr<const std::string> full);
  // Small and never dropped: a page that waits for it holds the person's typing. It always
  // comes after the changes it answers, for a page that fell behind after its whole model.
  void QueueAnswer(std::shared_ptr<const std::string> answer);
  // An answer to what the page asked, of the model it holds: a page that waits for the whole
  // model will ask again, so it does not get it.
  void QueueReply(std::shared_ptr<const std::string> reply);
  // An update that a page which is behind does not get.
  void Miss(std::size_t bytes);
  // Sends `last` and closes.
  void End(std::shared_ptr<const std::string> last);
  // The application made room in the page's input queue. A close under way reads by itself.
  void ReadAgain();

 private:
  void Queue(std::shared_ptr<const std::string> message);
  void DropQueued();
  void FallBehind();
  void CloseWith(websocket::close_code code, const std::string& why);
  void WatchClose();
  void Read();
  void OnRead(beast::error_code ec);
  void Drain();
  void Write();
  void Close();
  void Drop();

  Server::Impl* server_;
  ConnectionSlot slot_;
  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer cut_;
  std::shared_ptr<PageInputs> inputs_ = std::make_shared<PageInputs>();
  http::request<http::string_body> request_;
  beast::flat_buffer in_;
  std::array<char, 4096> drain_;
  std::deque<std::shared_ptr<const std::string>> outbox_;
  std::shared_ptr<const std::string> heldAnswer_;  // for after the whole model
  std::size_t queued_ = 0;                         // bytes in outbox_
  std::size_t missed_ = 0;  // bytes of updates since the last message the page took
  bool ready_ = false;
  bool closing_ = false;
  bool closeStarted_ = false;
  websocket::close_code closeCode_ = websocket::close_code::normal;
};

}  // namespace rf::gui::web
