// Who the web display serves: Host, token in the query or the cookie, Origin on the socket,
// from one table of requests and what each must get.
#include <gtest/gtest.h>

#include <set>

#include "gui/web/access.h"

namespace rf::gui::web {
namespace {

constexpr std::uint16_t kPort = 8437;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
const std::string kCookie = "rf_token_8437=0123456789abcdef0123456789abcdef";

bool Known(std::string_view path) {
  return path == "/" || path == "/main.js";
}

using V = AccessDecision::Verdict;

struct Case {
  const char* name;
  const char* method;
  const char* target;
  const char* host;
  std::string cookie;
  const char* origin;
  bool upgrade;
  V verdict;
  const char* path;  // served or redirected to
};

const Case kCases[] = {
    {"first visit sets the cookie", "GET", "/?token=0123456789abcdef0123456789abcdef",
     "127.0.0.1:8437", "", "", false, V::kRedirect, "/"},
    {"first visit by localhost", "GET", "/?token=0123456789abcdef0123456789abcdef",
     "localhost:8437", "", "", false, V::kRedirect, "/"},
    {"localhost in capitals", "GET", "/?token=0123456789abcdef0123456789abcdef", "LocalHost:8437",
     "", "", false, V::kRedirect, "/"},
    {"redirect keeps a known asset", "GET", "/main.js?token=0123456789abcdef0123456789abcdef",
     "127.0.0.1:8437", "", "", false, V::kRedirect, "/main.js"},
    {"redirect never echoes a foreign path", "GET", "/evil?token=0123456789abcdef0123456789abcdef",
     "127.0.0.1:8437", "", "", false, V::kRedirect, "/"},
    {"page with the cookie", "GET", "/", "127.0.0.1:8437", kCookie, "", false, V::kServe,
     "/index.html"},
    {"asset with the cookie among others", "GET", "/main.js", "127.0.0.1:8437",
     "a=1; " + kCookie + "; b=2", "", false, V::kServe, "/main.js"},
    {"no token", "GET", "/", "127.0.0.1:8437", "", "", false, V::kForbidden, ""},
    {"asset without token", "GET", "/main.js", "127.0.0.1:8437", "", "", false, V::kForbidden, ""},
    {"wrong token in the query", "GET", "/?token=0123456789abcdef0123456789abcdee",
     "127.0.0.1:8437", "", "", false, V::kForbidden, ""},
    {"wrong token even with the cookie", "GET", "/?token=x", "127.0.0.1:8437", kCookie, "", false,
     V::kForbidden, ""},
    {"empty token", "GET", "/?token=", "127.0.0.1:8437", "", "", false, V::kForbidden, ""},
    {"token prefix", "GET", "/?token=0123456789abcdef", "127.0.0.1:8437", "", "", false,
     V::kForbidden, ""},
    {"wrong cookie", "GET", "/", "127.0.0.1:8437", "rf_token_8437=ffff", "", false, V::kForbidden,
     ""},
    {"cookie of another port", "GET", "/", "127.0.0.1:8437",
     "rf_token_8438=0123456789abcdef0123456789abcdef", "", false, V::kForbidden, ""},
    {"foreign Host", "GET", "/", "evil.example:8437", kCookie, "", false, V::kForbidden, ""},
    {"Host with another port", "GET", "/", "127.0.0.1:8438", kCookie, "", false, V::kForbidden, ""},
    {"Host without a port", "GET", "/", "127.0.0.1", kCookie, "", false, V::kForbidden, ""},
    {"no Host", "GET", "/", "", kCookie, "", false, V::kForbidden, ""},
    {"Host ending in localhost", "GET", "/", "evillocalhost:8437", kCookie, "", false,
     V::kForbidden, ""},
    {"POST", "POST", "/", "127.0.0.1:8437", kCookie, "", false, V::kForbidden, ""},
    {"absolute target", "GET", "http://127.0.0.1:8437/", "127.0.0.1:8437", kCookie, "", false,
     V::kForbidden, ""},
    {"socket from the page", "GET", "/ws", "127.0.0.1:8437", kCookie, "http://127.0.0.1:8437", true,
     V::kServe, "/ws"},
    {"socket from the page by localhost", "GET", "/ws", "localhost:8437", kCookie,
     "http://localhost:8437", true, V::kServe, "/ws"},
    {"socket from a foreign Origin", "GET", "/ws", "127.0.0.1:8437", kCookie, "http://evil.example",
     true, V::kForbidden, ""},
    {"socket from the other loopback name", "GET", "/ws", "127.0.0.1:8437", kCookie,
     "http://localhost:8437", true, V::kForbidden, ""},
    {"socket without Origin", "GET", "/ws", "127.0.0.1:8437", kCookie, "", true, V::kForbidden, ""},
    {"socket without the cookie", "GET", "/ws", "127.0.0.1:8437", "", "http://127.0.0.1:8437", true,
     V::kForbidden, ""},
    {"socket with the token in the query only", "GET", "/ws?token=0123456789abcdef0123456789abcdef",
     "127.0.0.1:8437", "", "http://127.0.0.1:8437", true, V::kForbidden, ""},
    {"socket path without a handshake", "GET", "/ws", "127.0.0.1:8437", kCookie,
     "http://127.0.0.1:8437", false, V::kForbidden, ""},
    {"handshake elsewhere", "GET", "/", "127.0.0.1:8437", kCookie, "http://127.0.0.1:8437", true,
     V::kForbidden, ""},
};

TEST(WebAccess, EachRequestGetsItsVerdict) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const RequestFacts facts{c.method, c.target, c.host, c.cookie, c.origin, c.upgrade};
    const AccessDecision d = Decide(facts, kToken, kPort, Known);
    EXPECT_EQ(d.verdict, c.verdict);
    if (c.verdict != V::kForbidden) {
      EXPECT_EQ(d.path, c.path);
    }
    EXPECT_EQ(d.why.find(kToken), std::string::npos);
  }
}

TEST(WebAccess, FirstVisitSetsAStrictHttpOnlyCookieForThisPort) {
  const RequestFacts facts{
      "GET", "/?token=0123456789abcdef0123456789abcdef", "127.0.0.1:8437", "", "", false};
  const AccessDecision d = Decide(facts, kToken, kPort, Known);
  EXPECT_EQ(d.setCookie,
            "rf_token_8437=0123456789abcdef0123456789abcdef; Path=/; HttpOnly; SameSite=Strict");
}

TEST(WebAccess, TokensAre128RandomBitsInHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string t = NewToken();
    ASSERT_EQ(t.size(), 32u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(WebAccess, SameSecretComparesWholeTexts) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  EXPECT_FALSE(SameSecret("abc", "ab"));
  EXPECT_FALSE(SameSecret("", "a"));
}

TEST(WebAccess, TheRefusalPageIsOneSelfContainedDocumentInUtf8) {
  const std::string page(RefusalPage());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<p>" + std::string(RefusalNotice()) + "</p>"), std::string::npos);
  // The page's policy would block anything it loaded or ran; it must not need any.
  for (const char* loads : {"src=", "href=", "<script", "<style", "<link", "url(", "style="}) {
    EXPECT_EQ(page.find(loads), std::string::npos) << loads;
  }
  // Umlauts as UTF-8, as the charset declares.
  EXPECT_NE(RefusalNotice().find("Zugangsschl\xc3\xbcssel"), std::string_view::npos);
}

}  // namespace
}  // namespace rf::gui::web
