// The HTTP side of the web display on Boost.Beast. Every request passes the access decisions of
// access.h first; a refused one gets 403 and the refusal notice only.
#include "gui/web/http_session.h"

#include <utility>
#include <vector>

#include "gui/documents.h"
#include "gui/printer_page_store.h"
#include "gui/web/access.h"
#include "gui/web/assets.h"
#include "gui/web/printer_document.h"
#include "gui/web/socket_session.h"

namespace rf::gui::web {
namespace {

// The page asks with a few headers and no body; anything larger is not from it.
constexpr std::size_t kHeaderLimit = 8 * 1024;
constexpr std::size_t kBodyLimit = 1024;
// A connection that sends no whole request for this long is closed; one that has not shown the
// key gets a few seconds only, which a page on this machine never needs.
constexpr auto kHttpIdle = std::chrono::seconds(30);
constexpr auto kRequestWithoutKey = std::chrono::seconds(3);

// The printer view: its document, and the pages it polls.
constexpr std::string_view kPrinterView = "/drucker";
constexpr std::string_view kPrinterData = "/drucker.json";
// The statistics: their document, and the statistics the catalogue published last.
constexpr std::string_view kStatisticsView = "/statistik";
constexpr std::string_view kStatisticsData = "/statistik.inhalt";
// A request for the pages that waits for a change is answered unchanged after this long, so a
// view that went away holds nothing for longer; a few views at a time wait, a newer one takes
// the oldest one's place.
constexpr auto kHoldLimit = std::chrono::seconds(25);
constexpr std::size_t kHeldLimit = 16;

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

bool CarriesData(std::string_view path) {
  return path == kPrinterData || path == kStatisticsData;
}

}  // namespace

HttpSession::HttpSession(Server::Impl* server, tcp::socket&& socket)
    : server_(server),
      slot_(server->connections),
      stream_(std::move(socket)),
      holdTimer_(stream_.get_executor()),
      deadline_(stream_.get_executor()) {}

void HttpSession::Read() {
  if (!keyed_ && !listed_) {
    server_->withoutKey.push_back(weak_from_this());
    listed_ = true;
  }
  parser_.emplace();
  parser_->header_limit(kHeaderLimit);
  parser_->body_limit(kBodyLimit);
  stream_.expires_after(kHttpIdle);
  if (!keyed_) {
    deadline_.expires_after(kRequestWithoutKey);
    deadline_.async_wait([weak = weak_from_this()](beast::error_code ec) {
      if (const auto self = weak.lock(); self && !ec)
        self->Drop();
    });
  }
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->deadline_.cancel();
                     if (ec)
                       return self->Close();
                     self->Answer(self->parser_->release());
                   });
}

void HttpSession::Answer(http::request<http::string_body> req) {
  RequestFacts facts{View(req.method_string()),
                     View(req.target()),
                     View(req[http::field::host]),
                     View(req[http::field::origin]),
                     View(req[beast::string_view(kKeyHeader.data(), kKeyHeader.size())]),
                     View(req[http::field::sec_websocket_protocol]),
                     View(req["Sec-Fetch-Site"]),
                     View(req["Sec-Fetch-Mode"]),
                     websocket::is_upgrade(req)};
  const AccessDecision d = Decide(facts, server_->token, server_->port, CarriesData);
  if (d.verdict == AccessDecision::Verdict::kServe && SameSecret(facts.key, server_->token))
    keyed_ = true;
  if (d.verdict == AccessDecision::Verdict::kForbidden) {
    server_->Trace("refused a request: " + d.why);
    return Reply(req, http::status::forbidden, "text/html; charset=utf-8",
                 std::string(RefusalPage()));
  }
  if (d.path == "/ws") {
    std::make_shared<SocketSession>(server_, std::move(stream_))->Start(std::move(req), d.protocol);
    return;
  }
  if (d.path == kKeyCheckPath)
    return Reply(req, http::status::no_content, "", "");
  if (d.path == kPrinterData) {
    const std::string_view target = View(req.target());
    const auto mark = target.find('?');
    const PrinterPagesQuestion question = PrinterPagesQuestionOf(
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1));
    if (question.wait)
      return Hold(std::move(req), question);
    return Reply(req, http::status::ok, "application/json; charset=utf-8",
                 PrinterPagesAnswer(question));
  }
  if (d.path == kStatisticsData) {
    auto statistics = PublishedStatistics();
    if (!statistics)
      return Reply(req, http::status::not_found, "text/plain; charset=utf-8",
                   "Noch keine Statistik\n");
    return Reply(req, http::status::ok, "text/html; charset=utf-8", std::move(*statistics));
  }
  const Asset* asset = FindAsset(d.path == kPrinterView      ? "/drucker.html"
                                 : d.path == kStatisticsView ? "/statistik.html"
                                                             : d.path);
  if (asset == nullptr)
    return Reply(req, http::status::not_found, "text/plain; charset=utf-8", "Nicht gefunden\n");
  Reply(req, http::status::ok, asset->contentType,
        std::string(reinterpret_cast<const char*>(asset->data), asset->size));
}

void HttpSession::Reply(const http::request<http::string_body>& request, http::status status,
                        std::string_view content_type, std::string body) {
  auto res = std::make_shared<http::response<http::string_body>>(status, request.version());
  // Every answer: nothing cached, no framing by other pages, no sniffing, scripts, fonts and
  // connections only from this origin.
  res->set(http::field::cache_control, "no-store");
  res->set("X-Content-Type-Options", "nosniff");
  res->set("X-Frame-Options", "DENY");
  res->set("Referrer-Policy", "no-referrer");
  // A page of another origin gets no answer of ours, not even one it cannot read: a blocked
  // answer looks like a closed port.
  res->set("Cross-Origin-Resource-Policy", "same-origin");
  res->set("Content-Security-Policy",
           "default-src 'none'; script-src 'self'; style-src 'self'; font-src 'self'; "
           "img-src 'self' data:; "
           "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
  if (!content_type.empty()) {
    res->set(http::field::content_type,
             beast::string_view(content_type.data(), content_type.size()));
  }
  res->body() = std::move(body);
  // A refused request ends its connection: whoever sent it has nothing more to get here.
  res->keep_alive(status != http::status::forbidden && request.keep_alive());
  res->prepare_payload();
  // An answer to HEAD names the length of the body it leaves out.
  if (request.method() == http::verb::head)
    res->body().clear();
  http::async_write(stream_, *res,
                    [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                      if (ec || !res->keep_alive())
                        return self->Close();
                      self->Read();
                    });
}

void HttpSession::Hold(http::request<http::string_body> request,
                       const PrinterPagesQuestion& question) {
  const std::uint64_t since = question.since;
  while (server_->held.size() >= kHeldLimit) {
    if (const auto oldest = server_->held.front().lock())
      oldest->AnswerHeld();
    else
      server_->held.pop_front();
  }
  held_ = std::move(request);
  heldQuestion_ = question;
  server_->held.push_back(weak_from_this());
  server_->heldCount = server_->held.size();
  // Listed before the look, so that a change just now is seen here or by the store's watcher.
  if (ProcessPrinterPages().Revision() > since)
    return AnswerHeld();
  stream_.expires_never();
  holdTimer_.expires_after(kHoldLimit);
  holdTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec)
      self->AnswerHeld();
  });
}

void HttpSession::AnswerHeld() {
  server_->held.remove_if([this](const std::weak_ptr<HttpSession>& w) {
    const auto s = w.lock();
    return !s || s.get() == this;
  });
  server_->heldCount = server_->held.size();
  if (!held_)
    return;
  holdTimer_.cancel();
  const http::request<http::string_body> request = std::move(*held_);
  held_.reset();
  stream_.expires_after(kHttpIdle);
  Reply(request, http::status::ok, "application/json; charset=utf-8",
        PrinterPagesAnswer(heldQuestion_));
}

void WatchPrinterPages(Server::Impl& server) {
  Server::Impl* impl = &server;
  server.pagesWatch = ProcessPrinterPages().Watch([impl] {
    // Most changes come while no view waits, and a burst of them is answered once.
    if (impl->heldCount == 0 || impl->heldWakePosted.exchange(true))
      return;
    net::post(impl->io, [impl] {
      impl->heldWakePosted = false;
      std::vector<std::shared_ptr<HttpSession>> waiting;
      for (const auto& w : impl->held) {
        if (auto s = w.lock())
          waiting.push_back(std::move(s));
      }
      for (const auto& s : waiting)
        s->AnswerHeld();
    });
  });
}

void StopWatchingPrinterPages(Server::Impl& server) {
  ProcessPrinterPages().Unwatch(server.pagesWatch);
}

bool HttpSession::Drop() {
  if (keyed_)
    return false;
  beast::error_code ignored;
  stream_.socket().close(ignored);
  return true;
}

void HttpSession::Close() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace rf::gui::web
