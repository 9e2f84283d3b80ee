// Who may use the web display: the decisions on every HTTP request and socket handshake, kept
// apart from the server so that they can be tested from a table. Only a request that names this
// machine's loopback address with our port, and carries this start's token, is served.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf::gui::web {

// 128 random bits from the system's random source, as 32 lower-case hex digits.
std::string NewToken();

// The cookie's name carries the port: cookies are kept per host, not per port, so two programs
// on one machine would otherwise overwrite each other's token.
std::string CookieName(std::uint16_t port);

struct RequestFacts {
  std::string_view method;  // "GET"
  std::string_view target;  // "/index.html?token=..."
  std::string_view host;    // the Host header
  std::string_view cookie;  // the Cookie header, "" when absent
  std::string_view origin;  // the Origin header, "" when absent
  bool upgrade = false;     // a WebSocket handshake
};

struct AccessDecision {
  enum class Verdict {
    kServe,      // the asset at `path`, or the socket when `path` is "/ws"
    kRedirect,   // to `path`, setting `setCookie`
    kForbidden,  // 403 with RefusalPage(), nothing of the program served
  };
  Verdict verdict = Verdict::kForbidden;
  std::string path;
  std::string setCookie;
  std::string why;  // for the trace: never contains the token
};

// `known_path` tells whether a path names an asset, so a redirect never echoes a foreign path.
AccessDecision Decide(const RequestFacts& request, std::string_view token, std::uint16_t port,
                      bool (*known_path)(std::string_view path));

// The value of `name` in a query string ("a=1&b=2"), as sent; `found` tells whether it is there.
std::string_view QueryValue(std::string_view query, std::string_view name, bool& found);

// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

// What a person reads when a request is refused: how to reach the page, and nothing of this run
// (no token, no path, no version), so it is the same for every refusal.
std::string_view RefusalNotice();
// The notice as a whole HTML document in UTF-8 that loads nothing and runs nothing, so the
// page's strict policy holds for it too.
std::string_view RefusalPage();

}  // namespace rf::gui::web
