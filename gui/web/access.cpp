// Access decisions of the web display: Host, token (query once, then cookie) and Origin.
#include "gui/web/access.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace rf::gui::web {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

// The value of `name` in a Cookie header ("a=1; b=2"), or "" when absent.
std::string_view CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const auto end = header.find(';');
    std::string_view pair = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!pair.empty() && pair.front() == ' ')
      pair.remove_prefix(1);
    const auto eq = pair.find('=');
    if (eq != std::string_view::npos && pair.substr(0, eq) == name)
      return pair.substr(eq + 1);
  }
  return {};
}

AccessDecision Forbidden(std::string why) {
  AccessDecision d;
  d.why = std::move(why);
  return d;
}

}  // namespace

std::string_view QueryValue(std::string_view query, std::string_view name, bool& found) {
  found = false;
  while (!query.empty()) {
    const auto end = query.find('&');
    std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    const auto eq = pair.find('=');
    if (pair.substr(0, eq) == name) {
      found = true;
      return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    }
  }
  return {};
}

std::string NewToken() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("the system's random source cannot be read");
    }
    filled += static_cast<std::size_t>(got);
  }
  std::string hex;
  for (unsigned char b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

std::string CookieName(std::uint16_t port) {
  return "rf_token_" + std::to_string(port);
}

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

std::string_view RefusalNotice() {
  return "Diese Seite gehört zu einem laufenden Rillenfix. Öffnen Sie die Adresse mit dem "
         "Zugangsschlüssel, die rfwin beim Start dort ausgegeben hat, wo es gestartet wurde. "
         "Jeder Start hat einen neuen Schlüssel.";
}

std::string_view RefusalPage() {
  static const std::string page =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Rillenfix: kein Zugang</title>\n</head>\n<body>\n<p>" +
      std::string(RefusalNotice()) + "</p>\n</body>\n</html>\n";
  return page;
}

AccessDecision Decide(const RequestFacts& request, std::string_view token, std::uint16_t port,
                      bool (*known_path)(std::string_view path)) {
  // A page of another site reached through a name that resolves to 127.0.0.1 (DNS rebinding)
  // still sends its own name as Host.
  const std::string suffix = ":" + std::to_string(port);
  const bool loopback = request.host == "127.0.0.1" + suffix;
  const bool localhost = request.host.size() == 9 + suffix.size() &&
                         EqualsIgnoringCase(request.host.substr(0, 9), "localhost") &&
                         request.host.substr(9) == suffix;
  if (!loopback && !localhost)
    return Forbidden("foreign Host header");
  if (request.method != "GET")
    return Forbidden("method other than GET");

  const auto question = request.target.find('?');
  const std::string_view path = request.target.substr(0, question);
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);
  if (path.empty() || path.front() != '/')
    return Forbidden("malformed request target");

  bool has_query_token = false;
  const std::string_view query_token = QueryValue(query, "token", has_query_token);
  const std::string cookie_name = CookieName(port);
  const std::string_view cookie_token = CookieValue(request.cookie, cookie_name);

  if (path == "/ws") {
    if (!request.upgrade)
      return Forbidden("socket path without a WebSocket handshake");
    if (!SameSecret(cookie_token, token))
      return Forbidden("socket without the token cookie");
    // The page's own origin is the host it was loaded from, so Origin must repeat the Host.
    if (request.origin != "http://" + std::string(request.host)) {
      return Forbidden("socket from a foreign Origin");
    }
    AccessDecision d;
    d.verdict = AccessDecision::Verdict::kServe;
    d.path = "/ws";
    return d;
  }
  if (request.upgrade)
    return Forbidden("WebSocket handshake outside /ws");

  if (has_query_token) {
    if (!SameSecret(query_token, token))
      return Forbidden("wrong token");
    AccessDecision d;
    d.verdict = AccessDecision::Verdict::kRedirect;
    d.path = known_path(path) ? std::string(path) : "/";
    d.setCookie = cookie_name + "=" + std::string(token) + "; Path=/; HttpOnly; SameSite=Strict";
    return d;
  }
  if (!SameSecret(cookie_token, token))
    return Forbidden("no token");
  AccessDecision d;
  d.verdict = AccessDecision::Verdict::kServe;
  d.path = path == "/" ? "/index.html" : std::string(path);
  return d;
}

}  // namespace rf::gui::web
