// The printer view's document and data as the web display serves them: the JSON of the page
// store; the view served as the page's files are, its pages only with the key, refused as any
// other request is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "gui/printer_page_store.h"
#include "gui/printer_pages.h"
#include "gui/web/access.h"
#include "gui/web/printer_document.h"
#include "gui/web/server.h"
#include "tests/support/loopback_http.h"

namespace rf::gui::web {
namespace {

namespace http = boost::beast::http;
using nlohmann::json;

// The wrong key used further down is 32 characters long as well, so its refusal rests on the
// characters and not on the length.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Each byte becomes three decimal digits, padded with zeros and parted by one space: 0x1b is 27
// and 'M' is 77, hence "027 077". The 0xff case needs bytes read as unsigned, as a signed char
// would give -1 instead of 255.
TEST(PrinterDocument, TheControlSequenceReadsAsInDruckerDat) {
  const struct {
    // A std::string, since one case holds a zero byte and needs its length given; as a C string it
    // would end before the first byte.
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"\x1bM", "027 077"},
      {std::string("\0\xff", 2), "000 255"},
      {"\x1b@\x0f", "027 064 015"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ControlText(c.bytes), c.text);
  }
}

TEST(PrinterDocument, JobsAreSentInUtf8WithTheirLocalTime) {
  const char* tz = std::getenv("TZ");
  // Copied because a later setenv may invalidate what getenv returned. Afterwards tz itself is
  // only tested for null, which tells a TZ that was unset from one that was empty.
  const std::string saved = tz ? tz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The second argument is the store's clock, fixed at 1700000000 seconds after the epoch, which
  // in UTC is the "14.11.2023 22:13:20" expected below.
  PrinterPageStore store(
      {}, [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); });
  store.Begin("T\x94ne");
  // Sent before any text, this lands in the "control" of the first page; the second page, begun by
  // the form feed, has an empty one.
  store.Control("\x1bM");
  // The bytes are CP437 and come back as box-drawing characters in UTF-8. The line end just before
  // the form feed adds no empty line to the first page, while the one after it gives the second
  // page its empty first line.
  store.Text("\xC9\xCD\xBB\r\n\f\r\nzwei");
  store.End(true);
  // The JSON must be made before TZ is put back, because the start time is written in local time
  // at this point or earlier.
  const json j = json::parse(PrinterPagesJson(store.Since(0)));
  if (tz)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();

  const json want = {{"rev", store.Since(0).revision},
                     {"jobs",
                      {{{"id", 1},
                        {"title", "Töne"},
                        {"began", "14.11.2023 22:13:20"},
                        {"running", false},
                        {"failed", true},
                        {"cut", false},
                        {"pageCount", 2},
                        {"from", 0},
                        {"pages",
                         {{{"lines", {"╔═╗"}}, {"control", "027 077"}},
                          {{"lines", {"", "zwei"}}, {"control", ""}}}}}}}};
  EXPECT_EQ(j, want) << j.dump(1);
}

// Quotes and backslashes in a page and a title stay text, and jobs, pages and lines follow each
// other as the library would write them.
TEST(PrinterDocument, EveryPageOfEveryJobReadsBackAsPrinted) {
  PrinterPageStore store;
  store.Begin("\"A\"");
  store.Text("say \"hi\"\r\nC:\\RF\f\r\nb");
  store.End(false);
  store.Begin("B");
  // This job is not ended, so it has to read back as running, and the empty line between x and y
  // must survive.
  store.Text("x\r\n\r\ny");
  const json j = json::parse(PrinterPagesJson(store.Since(0)));
  ASSERT_EQ(j["jobs"].size(), 2u);
  EXPECT_EQ(j["jobs"][0]["title"], "\"A\"");
  EXPECT_EQ(j["jobs"][0]["pages"], json::parse(R"([{"lines":["say \"hi\"","C:\\RF"],"control":""},
                                                   {"lines":["","b"],"control":""}])"));
  EXPECT_EQ(j["jobs"][1]["pages"], json::parse(R"([{"lines":["x","","y"],"control":""}])"));
  EXPECT_EQ(j["jobs"][1]["running"], true);
  // Asked from the current revision, the answer still lists the job, but with no pages, since none
  // of them changed after it.
  EXPECT_EQ(json::parse(PrinterPagesJson(store.Since(store.Since(0).revision)))["jobs"][1]["pages"],
            json::array());
}

// The parameters may come in any order. A number that cannot be read counts as 0, so "seit=x" asks
// from revision 0, but an unreadable "auftrag" drops the whole window, even where "von" and "bis"
// are good.
TEST(PrinterDocument, AQuestionForAWindowAsksForItsPagesAndItsAnswerNamesTheFirst) {
  const struct {
    const char* query;
    std::uint64_t since;
    bool wait;
    std::optional<PrinterPageWindow> window;
  } cases[] = {
      {"seit=7&warten=1", 7, true, std::nullopt},
      {"seit=7&auftrag=3&von=10&bis=26", 7, false, PrinterPageWindow{3, 10, 26}},
      {"auftrag=3&warten=1&bis=4", 0, true, PrinterPageWindow{3, 0, 4}},
      {"seit=x&auftrag=3&von=-&bis=", 0, false, PrinterPageWindow{3, 0, 0}},
      {"seit=2&auftrag=drei&von=1&bis=2", 2, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const PrinterPagesQuestion q = PrinterPagesQuestionOf(c.query);
    EXPECT_EQ(q.since, c.since);
    EXPECT_EQ(q.wait, c.wait);
    // This has to be an ASSERT: the lines below dereference q.window whenever the case expects
    // one.
    ASSERT_EQ(q.window.has_value(), c.window.has_value());
    if (c.window) {
      EXPECT_EQ(q.window->job, c.window->job);
      EXPECT_EQ(q.window->first, c.window->first);
      EXPECT_EQ(q.window->last, c.window->last);
    }
  }

  PrinterPageStore store;
  store.Begin("A");
  store.Text("a1\fa2\fa3");
  const std::uint64_t id = store.Since(0).jobs[0].id;
  // Pages count from 0 and both ends of the window belong to it, so {id, 1, 1} brings just the
  // second page, "a2".
  const json windowed = json::parse(PrinterPagesJson(store.Since(0, PrinterPageWindow{id, 1, 1})));
  EXPECT_EQ(windowed["jobs"][0]["pageCount"], 3);
  EXPECT_EQ(windowed["jobs"][0]["from"], 0);
  // "first" is the position of the first page sent for the window, whereas "from" still says where
  // the changes since the asked revision begin, here 0. An answer without a window has no "first".
  EXPECT_EQ(windowed["jobs"][0]["first"], 1);
  EXPECT_EQ(windowed["jobs"][0]["pages"], json::parse(R"([{"lines":["a2"],"control":""}])"));
  EXPECT_FALSE(json::parse(PrinterPagesJson(store.Since(0)))["jobs"][0].contains("first"));
}

// One GET to the server on the loopback interface, with `key` in the key header; the status, a
// header and the body.
struct Answer {
  unsigned status = 0;
  std::string csp, type, body;
};

Answer Get(std::uint16_t port, const std::string& target, const std::string& key,
           const std::string& host = "") {
  const auto res = rf::testing::LoopbackRequest(port, http::verb::get, target,
                                                {{std::string(kKeyHeader), key}, {"Host", host}})
                       .response;
  // Beast gives an empty string for a header that is absent, so a missing policy or content type
  // shows up in the caller's comparison and not here.
  return {res.result_int(), std::string(res["Content-Security-Policy"]),
          std::string(res[http::field::content_type]), res.body()};
}

TEST(PrinterDocument, TheViewIsServedToAnyoneAndItsPagesOnlyWithTheKey) {
  Server server(0, false, kToken);
  // Port 0 lets the system choose a free port, so the real one must be asked from the server.
  const std::uint16_t port = server.port();
  const std::string wrong(32, '0');
  // The port is the right one, so that only the host name can be the cause of the refusal.
  const std::string foreign = "evil.example:" + std::to_string(port);
  const Answer page = Get(port, "/", "");
  // Without this page the comparison of policies below would have nothing valid to compare with.
  ASSERT_EQ(page.status, 200u);

  const struct {
    const char* target;
    std::string key;
    std::string host;
    unsigned status;
  } cases[] = {
      {"/drucker", "", "", 200},
      {"/drucker.html", "", "", 200},
      {"/drucker.js", "", "", 200},
      {"/drucker.css", "", "", 200},
      {"/drucker", "", foreign, 403},
      {"/drucker.json", "", "", 403},
      {"/drucker.json?seit=0", wrong, "", 403},
      {"/drucker.json", kToken, foreign, 403},
      {"/drucker.json", kToken, "", 200},
      {"/drucker.json?seit=0", kToken, "", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + c.key + " " + c.host);
    const Answer a = Get(port, c.target, c.key, c.host);
    EXPECT_EQ(a.status, c.status);
    // The same strict policy as the page: no inline script or style, nothing from elsewhere.
    EXPECT_EQ(a.csp, page.csp);
    if (c.status == 403) {
      EXPECT_EQ(a.body, RefusalPage());
    }
  }
  const Answer view = Get(port, "/drucker", "");
  EXPECT_EQ(view.type, "text/html; charset=utf-8");
  EXPECT_NE(view.body.find("<script type=\"module\" src=\"/drucker.js\"></script>"),
            std::string::npos);
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

TEST(PrinterDocument, TheDataHoldsWhatWasPrintedAndOnlyWhatChangedSinceTheRevisionAsked) {
  Server server(0, false, kToken);
  const std::uint16_t port = server.port();
  // The job functions take no store or server: what they print goes to state shared by the
  // process, which the server reads. Jobs of other tests may be in it too, hence back() for the
  // newest job below.
  PrinterJobBegin("SERVIERT");
  PrinterJobText("eins\r\n\f\r\n");
  const Answer a = Get(port, "/drucker.json", kToken);
  EXPECT_EQ(a.type, "application/json; charset=utf-8");
  const json all = json::parse(a.body);
  ASSERT_FALSE(all["jobs"].empty());
  const json& job = all["jobs"].back();
  EXPECT_EQ(job["title"], "SERVIERT");
  EXPECT_EQ(job["running"], true);
  // The form feed and the empty line after it do not show as a page yet. Once "zwei" is printed
  // below, that page appears with its empty first line kept.
  EXPECT_EQ(job["pages"], json::parse(R"([{"lines":["eins"],"control":""}])"));

  PrinterJobText("zwei");
  PrinterJobEnd(false);
  // The first answer's revision is the starting point, so the finished page "eins" is left out:
  // two pages in all, sent from index 1.
  const json since = json::parse(
      Get(port, "/drucker.json?seit=" + std::to_string(all["rev"].get<std::uint64_t>()), kToken)
          .body);
  const json& later = since["jobs"].back();
  EXPECT_EQ(later["running"], false);
  EXPECT_EQ(later["pageCount"], 2);
  EXPECT_EQ(later["from"], 1);
  EXPECT_EQ(later["pages"], json::parse(R"([{"lines":["","zwei"],"control":""}])"));
  // A revision that is not a number asks for everything.
  EXPECT_EQ(json::parse(Get(port, "/drucker.json?seit=x", kToken).body)["jobs"].back()["from"], 0);
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

}  // namespace
}  // namespace rf::gui::web
