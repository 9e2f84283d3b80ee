// Who may use the web display: the decisions on every HTTP request and socket handshake, kept
// apart from the server so that they can be tested from a table. Only a request that names this
// machine's loopback address with our port is answered at all; the page's own files are served
// to it, and anything of the program only with this start's key, which never travels in a cookie
// or an address the browser sends: browsers send 127.0.0.1's cookies to every port on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rf::gui::web {

// 128 random bits from the system's random source, as 32 lower-case hex digits.
std::string NewToken();

// The header that carries the key on a request for data.
inline constexpr std::string_view kKeyHeader = "X-Rfwin-Key";
// The page presents the key in the socket handshake as the subprotocol kKeyProtocol + key.
inline constexpr std::string_view kKeyProtocol = "rfwin.key.";
// Answers a request with the key with nothing, and one without it with the refusal: the page
// learns from it whether its key holds, and the notice it shows when it does not.
inline constexpr std::string_view kKeyCheckPath = "/zugang";

struct RequestFacts {
  std::string_view method{};     // "GET"
  std::string_view target{};     // "/drucker.json?seit=3"
  std::string_view host{};       // the Host header
  std::string_view origin{};     // the Origin header, "" when absent
  std::string_view key{};        // the kKeyHeader header, "" when absent
  std::string_view protocols{};  // the Sec-WebSocket-Protocol header, "" when absent
  std::string_view fetchSite{};  // the Sec-Fetch-Site header, "" when absent
  std::string_view fetchMode{};  // the Sec-Fetch-Mode header, "" when absent
  bool upgrade = false;          // a WebSocket handshake
};

struct AccessDecision {
  enum class Verdict {
    kServe,      // the asset at `path`, the data at `path`, or the socket when `path` is "/ws"
    kForbidden,  // 403 with RefusalPage(), nothing of the program served
  };
  Verdict verdict = Verdict::kForbidden;
  std::string path;
  std::string protocol;  // the subprotocol the socket's answer must name
  std::string why;       // for the trace: never contains the key
};

// `carries_data` tells whether a path serves anything of the program (rather than a file of the
// page), so that it needs the key; kKeyCheckPath always does.
AccessDecision Decide(const RequestFacts& request, std::string_view token, std::uint16_t port,
                      bool (*carries_data)(std::string_view path));

// The value of `name` in a query string ("a=1&b=2"), as sent; `found` tells whether it is there.
std::string_view QueryValue(std::string_view query, std::string_view name, bool& found);

// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

// What a person reads when a request is refused: how to reach the page, and nothing of this run
// (no key, no path, no version), so it is the same for every refusal.
std::string_view RefusalNotice();
// The notice as a whole HTML document in UTF-8 that loads nothing and runs nothing, so the
// page's strict policy holds for it too.
std::string_view RefusalPage();

}  // namespace rf::gui::web
