// One HTTP request to a server on this machine's loopback interface, with exactly the headers a
// test names, and its answer both as the bytes that came back and as a parsed response. For the
// web display's tests, which must see what the server sends, headers included (the page's socket
// is page_socket.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace rf::testing {

struct HttpAnswer {
  std::string bytes;  // status line, headers and body as sent
  boost::beast::http::response<boost::beast::http::string_body> response;
};

// Sends `method` `target` to 127.0.0.1:`port` with `headers` and reads the answer until the
// server closes. Host is 127.0.0.1:`port` and Connection is close unless `headers` name them; a
// header with an empty value is not sent. Throws boost::system::system_error when no whole
// answer comes in time.
inline HttpAnswer LoopbackRequest(std::uint16_t port, boost::beast::http::verb method,
                                  const std::string& target,
                                  std::vector<std::pair<std::string, std::string>> headers = {}) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(std::chrono::seconds(10));
  stream.connect({boost::asio::ip::make_address_v4("127.0.0.1"), port});
  http::request<http::empty_body> req(method, target, 11);
  req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  req.set(http::field::connection, "close");
  for (const auto& [name, value] : headers) {
    if (!value.empty())
      req.set(name, value);
  }
  http::write(stream, req);

  HttpAnswer answer;
  beast::error_code ec;
  boost::asio::read(stream, boost::asio::dynamic_buffer(answer.bytes), ec);
  if (ec && ec != boost::asio::error::eof)
    throw boost::system::system_error(ec);
  http::response_parser<http::string_body> parser;
  parser.eager(true);
  parser.skip(method == http::verb::head);
  parser.put(boost::asio::buffer(answer.bytes), ec);
  if (ec && ec != http::error::need_more)
    throw boost::system::system_error(ec);
  if (!parser.is_done())
    parser.put_eof(ec);
  if (ec)
    throw boost::system::system_error(ec);
  answer.response = parser.release();
  return answer;
}

}  // namespace rf::testing
