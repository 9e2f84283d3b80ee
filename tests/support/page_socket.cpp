/*
 * Turns Beast's asynchronous WebSocket operations into blocking calls with a time limit, for a
 * client on 127.0.0.1. Open builds the protocol offer and hands it to Offer, which connects and
 * then makes the handshake; Send, SendRaw and Read need that connection. Each of these operations
 * goes through Run, which drives the object's own io_context on the calling thread until the
 * operation completes or its time is up. A timeout closes the connection, so later calls on the
 * same object cannot carry on with it.
 */
#include "tests/support/page_socket.h"

#include <optional>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "gui/web/access.h"

namespace rf::testing {

namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;

PageSocket::PageSocket(int receive_buffer) : ws_(io_) {
  if (receive_buffer > 0) {
    // The size must be set before connecting, because TCP settles its window scaling in the
    // handshake. The socket is therefore opened here, and the later connect uses it as it is.
    auto& socket = boost::beast::get_lowest_layer(ws_).socket();
    socket.open(boost::asio::ip::tcp::v4());
    socket.set_option(boost::asio::socket_base::receive_buffer_size(receive_buffer));
  }
  // Zero lifts Beast's limit on the size of a message.
  ws_.read_message_max(0);
}

template <class Start>
boost::beast::error_code PageSocket::Run(Start start, Limit limit) {
  // Stays empty until the handler runs, which tells a finished operation from one that ran out of
  // time.
  std::optional<boost::beast::error_code> result;
  start([&result](boost::beast::error_code ec, auto&&...) { result = ec; });
  // A context that has run out of work stays stopped, and without the restart the next run would
  // return at once.
  io_.restart();
  io_.run_for(limit);
  if (result)
    return *result;
  // The pending handler holds a reference to `result` and the operation may use the caller's
  // buffers. Closing the socket makes it complete with an error, and the second run waits for that
  // before this frame goes. That late error is dropped in favour of timed_out.
  Cut();
  io_.restart();
  io_.run();
  return boost::asio::error::timed_out;
}

boost::beast::error_code PageSocket::Open(std::uint16_t port, const std::string& key, Limit limit) {
  // An empty key must stay an empty string, without the prefix, so that Offer leaves the protocol
  // header out.
  return Offer(port, key.empty() ? std::string() : std::string(gui::web::kKeyProtocol) + key,
               limit);
}

boost::beast::error_code PageSocket::Offer(std::uint16_t port, const std::string& protocols,
                                           Limit limit, websocket::response_type* answer) {
  const std::string host = "127.0.0.1:" + std::to_string(port);
  // Connecting and the handshake each get the full `limit`, so the call can take up to twice as
  // long.
  auto ec = Run(
      [&](auto done) {
        boost::beast::get_lowest_layer(ws_).async_connect(
            {boost::asio::ip::make_address_v4("127.0.0.1"), port}, done);
      },
      limit);
  if (ec)
    return ec;
  // As browsers do: a message goes out whole, not held back for acknowledgements.
  boost::beast::get_lowest_layer(ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
  ws_.set_option(websocket::stream_base::decorator([host, protocols](websocket::request_type& req) {
    req.set(http::field::origin, "http://" + host);
    if (!protocols.empty())
      req.set(http::field::sec_websocket_protocol, protocols);
  }));
  websocket::response_type ignored;
  // The handshake needs a place for the answer even when the caller wants none. A local one lives
  // long enough, since Run returns only after the handler has run.
  websocket::response_type& into = answer != nullptr ? *answer : ignored;
  return Run([&](auto done) { ws_.async_handshake(into, host, "/ws", done); }, limit);
}

boost::beast::error_code PageSocket::Send(std::string_view text, Limit limit, bool binary) {
  ws_.binary(binary);
  // The buffer only points at the caller's text, which is enough because the write is over when
  // Run returns.
  return Run([&](auto done) { ws_.async_write(boost::asio::buffer(text), done); }, limit);
}

boost::beast::error_code PageSocket::SendRaw(std::string_view bytes, Limit limit) {
  return Run(
      [&](auto done) {
        boost::asio::async_write(boost::beast::get_lowest_layer(ws_), boost::asio::buffer(bytes),
                                 done);
      },
      limit);
}

boost::beast::error_code PageSocket::Read(std::string& text, Limit limit) {
  // async_read appends to the buffer, so the previous message has to go first or it would come
  // back in front of this one.
  buffer_.consume(buffer_.size());
  auto ec = Run([&](auto done) { ws_.async_read(buffer_, done); }, limit);
  text = ec ? std::string() : boost::beast::buffers_to_string(buffer_.data());
  return ec;
}

// Closes the TCP socket without a WebSocket close frame. Run relies on this to make a pending
// operation complete.
void PageSocket::Cut() {
  boost::beast::error_code ignored;
  boost::beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace rf::testing
