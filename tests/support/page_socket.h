// A page's socket on the web display as a test drives it, where every wait has a limit: a
// server that never answers, or never lets go, fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "gui/web/access.h"

namespace rf::testing {

class PageSocket {
 public:
  using Limit = std::chrono::steady_clock::duration;

  // Not connected yet. A `receive_buffer` above 0 keeps the kernel from taking much of what the
  // page leaves unread.
  explicit PageSocket(int receive_buffer = 0) : ws_(io_) {
    if (receive_buffer > 0) {
      auto& socket = boost::beast::get_lowest_layer(ws_).socket();
      socket.open(boost::asio::ip::tcp::v4());
      socket.set_option(boost::asio::socket_base::receive_buffer_size(receive_buffer));
    }
    ws_.read_message_max(0);
  }

  // Connects to 127.0.0.1:`port` and makes the page's handshake, presenting `key` as the page
  // does (no key when empty).
  boost::beast::error_code Open(std::uint16_t port, const std::string& key, Limit limit) {
    return Offer(port, key.empty() ? std::string() : std::string(gui::web::kKeyProtocol) + key,
                 limit);
  }

  // The same handshake offering `protocols` as they are (none when empty); `answer`, when given,
  // gets the server's answer.
  boost::beast::error_code Offer(std::uint16_t port, const std::string& protocols, Limit limit,
                                 boost::beast::websocket::response_type* answer = nullptr) {
    namespace http = boost::beast::http;
    namespace websocket = boost::beast::websocket;
    const std::string host = "127.0.0.1:" + std::to_string(port);
    auto ec = Run(
        [&](auto done) {
          boost::beast::get_lowest_layer(ws_).async_connect(
              {boost::asio::ip::make_address_v4("127.0.0.1"), port}, done);
        },
        limit);
    if (ec)
      return ec;
    // As browsers do: a message goes out whole, not held back for acknowledgements.
    boost::beast::get_lowest_layer(ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true),
                                                            ec);
    ws_.set_option(
        websocket::stream_base::decorator([host, protocols](websocket::request_type& req) {
          req.set(http::field::origin, "http://" + host);
          if (!protocols.empty())
            req.set(http::field::sec_websocket_protocol, protocols);
        }));
    websocket::response_type ignored;
    websocket::response_type& into = answer != nullptr ? *answer : ignored;
    return Run([&](auto done) { ws_.async_handshake(into, host, "/ws", done); }, limit);
  }

  // One message: text, or binary when `binary` is set.
  boost::beast::error_code Send(std::string_view text, Limit limit, bool binary = false) {
    ws_.binary(binary);
    return Run([&](auto done) { ws_.async_write(boost::asio::buffer(text), done); }, limit);
  }

  // `bytes` on the connection as they are, past the socket's framing: for frames the socket
  // would never send itself.
  boost::beast::error_code SendRaw(std::string_view bytes, Limit limit) {
    return Run(
        [&](auto done) {
          boost::asio::async_write(boost::beast::get_lowest_layer(ws_), boost::asio::buffer(bytes),
                                   done);
        },
        limit);
  }

  // The next message, or why none came.
  boost::beast::error_code Read(std::string& text, Limit limit) {
    buffer_.consume(buffer_.size());
    auto ec = Run([&](auto done) { ws_.async_read(buffer_, done); }, limit);
    text = ec ? std::string() : boost::beast::buffers_to_string(buffer_.data());
    return ec;
  }

  // Reads until a message that `wanted` accepts, within `limit` for all of them together.
  template <class Wanted>
  boost::beast::error_code ReadUntil(Wanted wanted, Limit limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    for (;;) {
      const auto left = deadline - std::chrono::steady_clock::now();
      if (left <= Limit::zero())
        return boost::asio::error::timed_out;
      if (auto ec = Read(text, left))
        return ec;
      if (wanted(text))
        return {};
    }
  }

  // The close code the server gave, once a read ended with websocket::error::closed.
  boost::beast::websocket::close_reason reason() const { return ws_.reason(); }

  // Ends the connection without a word, as a browser tab that is killed.
  void Cut() {
    boost::beast::error_code ignored;
    boost::beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  // Starts one operation and runs it for at most `limit`; an operation still running then is
  // cut off with its connection and reported as timed out.
  template <class Start>
  boost::beast::error_code Run(Start start, Limit limit) {
    std::optional<boost::beast::error_code> result;
    start([&result](boost::beast::error_code ec, auto&&...) { result = ec; });
    io_.restart();
    io_.run_for(limit);
    if (result)
      return *result;
    Cut();
    io_.restart();
    io_.run();
    return boost::asio::error::timed_out;
  }

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace rf::testing
