// A page's socket on the web display as a test drives it, where every wait has a limit: a
// server that never answers, or never lets go, fails the test instead of hanging it. The socket's
// operations are compiled once (page_socket.cpp): each test file that spelled them out again
// took a minute to compile under the sanitizers.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>

namespace rf::testing {

class PageSocket {
 public:
  using Limit = std::chrono::steady_clock::duration;

  // Not connected yet. A `receive_buffer` above 0 keeps the kernel from taking much of what the
  // page leaves unread.
  explicit PageSocket(int receive_buffer = 0);

  // Connects to 127.0.0.1:`port` and makes the page's handshake, presenting `key` as the page
  // does (no key when empty).
  boost::beast::error_code Open(std::uint16_t port, const std::string& key, Limit limit);
  // The same handshake offering `protocols` as they are (none when empty); `answer`, when given,
  // gets the server's answer.
  boost::beast::error_code Offer(std::uint16_t port, const std::string& protocols, Limit limit,
                                 boost::beast::websocket::response_type* answer = nullptr);

  // One message: text, or binary when `binary` is set.
  boost::beast::error_code Send(std::string_view text, Limit limit, bool binary = false);
  // `bytes` on the connection as they are, past the socket's framing: for frames the socket
  // would never send itself.
  boost::beast::error_code SendRaw(std::string_view bytes, Limit limit);

  // The next message, or why none came.
  boost::beast::error_code Read(std::string& text, Limit limit);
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
  void Cut();

 private:
  // Starts one operation and runs it for at most `limit`; an operation still running then is
  // cut off with its connection and reported as timed out.
  template <class Start>
  boost::beast::error_code Run(Start start, Limit limit);

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace rf::testing
