// Who the web display serves: Host, Origin, the page's files to anyone on this machine, data only
// with the key in its header, the socket only with the key as its subprotocol; from one table of
// requests and what each must get.
#include <gtest/gtest.h>

#include <set>

#include "gui/web/access.h"

namespace rf::gui::web {
namespace {

// The port given to Decide. The table's Host and Origin texts repeat 8437 by hand, so a new number
// has to go into kHere, kOrigin and each row that spells out localhost as well.
constexpr std::uint16_t kPort = 8437;
// 32 hex digits, the form NewToken gives. Several rows write it out again inside a query, cut
// short or with its last digit changed, so those texts must follow if this one changes.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
// "rfwin.key." followed by kToken, kept in step by hand: it is both what a page offers and what
// the answer must echo.
constexpr const char* kProtocol = "rfwin.key.0123456789abcdef0123456789abcdef";
constexpr const char* kHere = "127.0.0.1:8437";
constexpr const char* kOrigin = "http://127.0.0.1:8437";

// Handed to Decide to tell which paths are data. It compares the whole path, so the rows with a
// query come out as expected only if the query is cut off before it is asked. /zugang is not named
// here, yet its rows need the key: that rule lies in Decide.
bool Data(std::string_view path) {
  return path == "/drucker.json";
}

using V = AccessDecision::Verdict;

// One request and what Decide must answer. The rows fill the fields by position, and neighbouring
// fields share a type, so a swapped pair would still compile. An empty host, origin, key or
// protocols stands for a request without it.
struct Case {
  const char* name;
  const char* method;
  const char* target;
  const char* host;
  const char* origin;
  const char* key;        // the key header
  const char* protocols;  // the handshake's subprotocols
  bool upgrade;
  V verdict;
  // The path after mapping: "/" becomes "/index.html", and "/drucker.json?seit=3" loses its query.
  // Refused rows leave it empty, and it is not compared for them.
  const char* path;      // served
  // Only the matching entry, without the blanks around it: an offer of "chat, <key entry> ,x" is
  // answered with kProtocol alone. Refused rows expect it empty.
  const char* protocol;  // echoed in the socket's answer
};

// Most refused rows differ from a served one in a single fact, so a failure points at one check.
// The socket's near misses stay close to the real key: last digit changed, 31 digits, 33 digits.
const Case kCases[] = {
    // The page's own files, to anyone who names this machine.
    {"the page without a key", "GET", "/", kHere, "", "", "", false, V::kServe, "/index.html", ""},
    {"the page by localhost", "GET", "/", "localhost:8437", "", "", "", false, V::kServe,
     "/index.html", ""},
    {"localhost in capitals", "GET", "/", "LocalHost:8437", "", "", "", false, V::kServe,
     "/index.html", ""},
    {"a script loaded by the page", "GET", "/main.js", kHere, kOrigin, "", "", false, V::kServe,
     "/main.js", ""},
    {"an old address with the key in the query is only the page", "GET",
     "/?token=0123456789abcdef0123456789abcdef", kHere, "", "", "", false, V::kServe, "/index.html",
     ""},
    {"foreign Host", "GET", "/", "evil.example:8437", "", "", "", false, V::kForbidden, "", ""},
    {"Host with another port", "GET", "/", "127.0.0.1:8438", "", "", "", false, V::kForbidden, "",
     ""},
    {"Host without a port", "GET", "/", "127.0.0.1", "", "", "", false, V::kForbidden, "", ""},
    {"no Host", "GET", "/", "", "", "", "", false, V::kForbidden, "", ""},
    {"Host ending in localhost", "GET", "/", "evillocalhost:8437", "", "", "", false, V::kForbidden,
     "", ""},
    {"a file asked for by another site", "GET", "/main.js", kHere, "http://evil.example", "", "",
     false, V::kForbidden, "", ""},
    {"POST", "POST", "/", kHere, "", "", "", false, V::kForbidden, "", ""},
    {"absolute target", "GET", "http://127.0.0.1:8437/", kHere, "", "", "", false, V::kForbidden,
     "", ""},

    // Data only with the key in its header.
    {"data with the key", "GET", "/drucker.json?seit=3", kHere, "", kToken, "", false, V::kServe,
     "/drucker.json", ""},
    {"data with the key from the page", "GET", "/drucker.json", kHere, kOrigin, kToken, "", false,
     V::kServe, "/drucker.json", ""},
    {"data without the key", "GET", "/drucker.json", kHere, "", "", "", false, V::kForbidden, "",
     ""},
    {"data with a wrong key", "GET", "/drucker.json", kHere, "", "0123456789abcdef0123456789abcdee",
     "", false, V::kForbidden, "", ""},
    {"data with a key cut short", "GET", "/drucker.json", kHere, "", "0123456789abcdef", "", false,
     V::kForbidden, "", ""},
    {"data with the key in the query", "GET",
     "/drucker.json?token=0123456789abcdef0123456789abcdef", kHere, "", "", "", false,
     V::kForbidden, "", ""},
    {"data with the key asked for by another site", "GET", "/drucker.json", kHere,
     "http://evil.example", kToken, "", false, V::kForbidden, "", ""},
    {"data with the key under a foreign Host", "GET", "/drucker.json", "evil.example:8437", "",
     kToken, "", false, V::kForbidden, "", ""},
    {"the key check with the key", "GET", "/zugang", kHere, "", kToken, "", false, V::kServe,
     "/zugang", ""},
    {"the key check without it", "GET", "/zugang", kHere, "", "", "", false, V::kForbidden, "", ""},
    {"the key check with a wrong one", "GET", "/zugang", kHere, "", "ffff", "", false,
     V::kForbidden, "", ""},

    // The socket only with the key as its subprotocol, from the page's own Origin.
    {"socket from the page", "GET", "/ws", kHere, kOrigin, "", kProtocol, true, V::kServe, "/ws",
     kProtocol},
    {"socket from the page by localhost", "GET", "/ws", "localhost:8437", "http://localhost:8437",
     "", kProtocol, true, V::kServe, "/ws", kProtocol},
    {"socket offering the key among others", "GET", "/ws", kHere, kOrigin, "",
     "chat, rfwin.key.0123456789abcdef0123456789abcdef ,x", true, V::kServe, "/ws", kProtocol},
    {"socket without a subprotocol", "GET", "/ws", kHere, kOrigin, "", "", true, V::kForbidden, "",
     ""},
    {"socket with a wrong key", "GET", "/ws", kHere, kOrigin, "",
     "rfwin.key.0123456789abcdef0123456789abcdee", true, V::kForbidden, "", ""},
    {"socket with a key cut short", "GET", "/ws", kHere, kOrigin, "",
     "rfwin.key.0123456789abcdef0123456789abcde", true, V::kForbidden, "", ""},
    {"socket with a key too long", "GET", "/ws", kHere, kOrigin, "",
     "rfwin.key.0123456789abcdef0123456789abcdef0", true, V::kForbidden, "", ""},
    {"socket with the bare key", "GET", "/ws", kHere, kOrigin, "", kToken, true, V::kForbidden, "",
     ""},
    {"socket with the prefix only", "GET", "/ws", kHere, kOrigin, "", "rfwin.key.", true,
     V::kForbidden, "", ""},
    {"socket with the key in the header for data", "GET", "/ws", kHere, kOrigin, kToken, "", true,
     V::kForbidden, "", ""},
    {"socket with the key in the query", "GET", "/ws?token=0123456789abcdef0123456789abcdef", kHere,
     kOrigin, "", "", true, V::kForbidden, "", ""},
    {"socket from a foreign Origin", "GET", "/ws", kHere, "http://evil.example", "", kProtocol,
     true, V::kForbidden, "", ""},
    {"socket from the other loopback name", "GET", "/ws", kHere, "http://localhost:8437", "",
     kProtocol, true, V::kForbidden, "", ""},
    {"socket without Origin", "GET", "/ws", kHere, "", "", kProtocol, true, V::kForbidden, "", ""},
    {"socket path without a handshake", "GET", "/ws", kHere, kOrigin, "", kProtocol, false,
     V::kForbidden, "", ""},
    {"handshake elsewhere", "GET", "/", kHere, kOrigin, "", kProtocol, true, V::kForbidden, "", ""},
};

// Runs the table through Decide, which gets all it needs as arguments, so no server or connection
// is involved.
TEST(WebAccess, EachRequestGetsItsVerdict) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // fetchSite and fetchMode are left at their defaults here; the next test varies them.
    const RequestFacts facts{.method = c.method,
                             .target = c.target,
                             .host = c.host,
                             .origin = c.origin,
                             .key = c.key,
                             .protocols = c.protocols,
                             .upgrade = c.upgrade};
    const AccessDecision d = Decide(facts, kToken, kPort, Data);
    EXPECT_EQ(d.verdict, c.verdict);
    // A refusal serves nothing, so its path is left open.
    if (c.verdict != V::kForbidden) {
      EXPECT_EQ(d.path, c.path);
    }
    // Compared for refusals too: a handshake offering the right key from a foreign Origin must not
    // get its subprotocol echoed.
    EXPECT_EQ(d.protocol, c.protocol);
    // The reason must not repeat the key, even where the request carried it in its query, header
    // or subprotocols.
    EXPECT_EQ(d.why.find(kToken), std::string::npos);
  }
}

// A page of another site (another port of this machine is the same site) that makes the browser
// fetch the page's files learns nothing, not even that the program runs; the address opened
// from elsewhere is a navigation and shows the page.
TEST(WebAccess, WhatABrowserFetchesForAnotherSiteIsRefusedButANavigationIsNot) {
  // The site and mode are the browser's Sec-Fetch-Site and Sec-Fetch-Mode values. The last row,
  // with both empty, is a client that sends neither and is still served.
  const struct {
    const char* site;
    const char* mode;
    const char* target;
    V verdict;
  } cases[] = {
      {"cross-site", "no-cors", "/main.js", V::kForbidden},
      {"same-site", "no-cors", "/main.js", V::kForbidden},
      {"same-site", "cors", "/zugang", V::kForbidden},
      {"cross-site", "navigate", "/", V::kServe},
      {"same-origin", "no-cors", "/main.js", V::kServe},
      {"none", "navigate", "/", V::kServe},
      {"", "", "/main.js", V::kServe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.site) + " " + c.mode + " " + c.target);
    // The right key goes along in each row, so the refusal of /zugang comes from the fetch facts
    // and not from a missing key.
    const RequestFacts facts{.method = "GET",
                             .target = c.target,
                             .host = kHere,
                             .key = kToken,
                             .fetchSite = c.site,
                             .fetchMode = c.mode};
    EXPECT_EQ(Decide(facts, kToken, kPort, Data).verdict, c.verdict);
  }
}

// 32 digits of 4 bits each make the 128 bits. The test checks length, alphabet and that no token
// comes twice.
TEST(WebAccess, TokensAre128RandomBitsInHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string t = NewToken();
    ASSERT_EQ(t.size(), 32u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
    seen.insert(t);
  }
  // The set drops duplicates, so 50 entries mean 50 different tokens; a chance repeat among
  // 128-bit values is negligible.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(WebAccess, SameSecretComparesWholeTexts) {
  EXPECT_TRUE(SameSecret("abc", "abc"));
  EXPECT_FALSE(SameSecret("abc", "abd"));
  // A comparison that stopped at the end of the shorter text would accept this prefix, and the
  // empty text below as well.
  EXPECT_FALSE(SameSecret("abc", "ab"));
  EXPECT_FALSE(SameSecret("", "a"));
}

TEST(WebAccess, TheRefusalPageIsOneSelfContainedDocumentInUtf8) {
  const std::string page(RefusalPage());
  // rfind from position 0 can match only at the very start, so nothing may precede the doctype.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  // The notice has to stand in the page word for word, which ties the two functions to the same
  // text.
  EXPECT_NE(page.find("<p>" + std::string(RefusalNotice()) + "</p>"), std::string::npos);
  // The page's policy would block anything it loaded or ran; it must not need any.
  for (const char* loads : {"src=", "href=", "<script", "<style", "<link", "url(", "style="}) {
    // A plain search of the whole page, visible text included: even an ordinary link fails it
    // through "href=".
    EXPECT_EQ(page.find(loads), std::string::npos) << loads;
  }
  // Umlauts as UTF-8, as the charset declares.
  EXPECT_NE(RefusalNotice().find("Zugangsschl\xc3\xbcssel"), std::string_view::npos);
}

}  // namespace
}  // namespace rf::gui::web
