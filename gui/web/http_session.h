// One HTTP connection: reads its requests one after the other, answers each after the access
// decisions of access.h (the page's files, the printer view's data, the key check, or the
// refusal), and hands a socket handshake over to a SocketSession. Lives on the server's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/web/printer_document.h"
#include "gui/web/server_impl.h"

namespace rf::gui::web {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server::Impl* server, tcp::socket&& socket);

  // Reads the next request.
  void Read();
  // Closes the connection for a newer one, unless it has shown the key; whether it did.
  bool Drop();
  // Answers the printer view's request that waits for a change of the pages, if one waits.
  void AnswerHeld();

 private:
  // Holds a request for the pages since question.since until they change, a time passes or a
  // newer one needs its place, without blocking the thread.
  void Hold(http::request<http::string_body> request, const PrinterPagesQuestion& question);
  void Answer(http::request<http::string_body> request);
  // Sends the answer of `status` to `request` with `body` of `content_type` ("" for none), with
  // the headers every answer carries, and reads the next request if the connection stays.
  void Reply(const http::request<http::string_body>& request, http::status status,
             std::string_view content_type, std::string body);
  void Close();

  Server::Impl* server_;
  ConnectionSlot slot_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  bool listed_ = false;  // in the server's list of connections without the key
  bool keyed_ = false;   // a request of it has shown the key
  std::optional<http::request<http::string_body>> held_;
  PrinterPagesQuestion heldQuestion_;
  net::steady_timer holdTimer_;
  // A connection that has not shown the key must send its request before this fires.
  net::steady_timer deadline_;
};

// The printer view's waiting requests answered when the process's page store changes: from
// the server's start to its end.
void WatchPrinterPages(Server::Impl& server);
void StopWatchingPrinterPages(Server::Impl& server);

}  // namespace rf::gui::web
