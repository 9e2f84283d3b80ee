// Access decisions of the web display: Host, Origin, and the key in a header or the socket's
// subprotocol.
#include "gui/web/access.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace rf::gui::web {
namespace {

// Decides whether an HTTP request or socket handshake is answered, and makes and compares the key
// this depends on. Decide tests the facts of a request in a fixed order, Host first, then method,
// path and Origin, and asks for the key only where the path needs it. The socket's key is picked
// out of the subprotocol list by OfferedKey, that of a data request comes from its header, and
// both end in SameSecret. Each refusal goes through Forbidden, which leaves the default verdict in
// place and adds only a reason.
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

// The entry of a Sec-WebSocket-Protocol list ("a, b") that presents `token`, or "" when none does.
std::string_view OfferedKey(std::string_view protocols, std::string_view token) {
  while (!protocols.empty()) {
    const auto end = protocols.find(',');
    std::string_view entry = protocols.substr(0, end);
    // With no further comma the rest becomes empty, which ends the loop after this entry.
    protocols = end == std::string_view::npos ? std::string_view() : protocols.substr(end + 1);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
      entry.remove_prefix(1);
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
      entry.remove_suffix(1);
    if (entry.starts_with(kKeyProtocol) && SameSecret(entry.substr(kKeyProtocol.size()), token)) {
      // The prefix is returned along with the key, so a match can never be empty and the caller
      // can take "" as not found.
      return entry;
    }
  }
  return {};
}

AccessDecision Forbidden(std::string why) {
  AccessDecision d;
  d.why = std::move(why);
  return d;
}

}  // namespace

// The first pair with the name wins. Nothing is percent-decoded. A name without "=" counts as
// found with an empty value, so for "a&b=2" the name "a" sets found and returns "".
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
  // getrandom may be interrupted by a signal or give fewer bytes than asked for, so the loop goes
  // on from what is already filled.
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
    // Two hex digits and the closing NUL: byte 10 becomes "0a", which keeps the token at 32
    // characters.
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Differences are gathered over the full length instead of returning at the first one. Only
    // unequal lengths end early.
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

std::string_view RefusalNotice() {
  return "Diese Seite gehört zu einem laufenden Rillenfix. Öffnen Sie in diesem Tab die Adresse "
         "mit dem Zugangsschlüssel (…/#key=…), die rfwin beim Start dort ausgegeben hat, wo es "
         "gestartet wurde. Jeder Start hat einen neuen Schlüssel.";
}

std::string_view RefusalPage() {
  // Built once and kept for the life of the program, so the returned view stays valid.
  static const std::string page =
      "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Rillenfix: kein Zugang</title>\n</head>\n<body>\n<p>" +
      std::string(RefusalNotice()) + "</p>\n</body>\n</html>\n";
  return page;
}

AccessDecision Decide(const RequestFacts& request, std::string_view token, std::uint16_t port,
                      bool (*carries_data)(std::string_view path)) {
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

  const std::string_view path = request.target.substr(0, request.target.find('?'));
  if (path.empty() || path.front() != '/')
    return Forbidden("malformed request target");
  // The page's own origin is the host it was loaded from; a page of another site that makes the
  // browser ask names its own.
  const std::string own_origin = "http://" + std::string(request.host);
  if (!request.origin.empty() && request.origin != own_origin)
    return Forbidden("request from a foreign Origin");
  // What a browser fetches for a page of another site (another port of this machine counts as
  // the same site) is refused as well, so such a page cannot even tell that the program runs.
  // Opening the address from elsewhere (a link, the forwarding file) is a navigation and shows
  // the page, which carries nothing of the run.
  if ((request.fetchSite == "cross-site" || request.fetchSite == "same-site") &&
      request.fetchMode != "navigate") {
    return Forbidden("request made for a page of another site");
  }

  AccessDecision d;
  if (path == "/ws") {
    if (!request.upgrade)
      return Forbidden("socket path without a WebSocket handshake");
    if (request.origin.empty())
      return Forbidden("socket without Origin");
    const std::string_view offered = OfferedKey(request.protocols, token);
    if (offered.empty())
      return Forbidden("socket without the key");
    d.verdict = AccessDecision::Verdict::kServe;
    d.path = "/ws";
    d.protocol = std::string(offered);
    return d;
  }
  if (request.upgrade)
    return Forbidden("WebSocket handshake outside /ws");
  if ((path == kKeyCheckPath || carries_data(path)) && !SameSecret(request.key, token))
    return Forbidden("request for data without the key");
  d.verdict = AccessDecision::Verdict::kServe;
  d.path = path == "/" ? "/index.html" : std::string(path);
  return d;
}

}  // namespace rf::gui::web
