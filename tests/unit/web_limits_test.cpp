// The web display's limits: what a page that floods, lags or never reads, and a stranger who
// opens connections without end, may cost the program and the other pages.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/web/access.h"
#include "gui/web/input_queue.h"
#include "gui/web/log_limit.h"
#include "gui/web/server.h"
#include "tests/support/loopback_http.h"
#include "tests/support/page_socket.h"
#include "tests/unit/web_echo_program.h"

namespace rf::gui::web {
namespace {

using namespace std::chrono_literals;
using rf::testing::EchoProgram;
using rf::testing::PageSocket;
namespace websocket = boost::beast::websocket;

// Waits until `done` holds, for at most `limit`; returns whether it does.
bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that already holds succeeds whatever the
  // limit. The steady clock keeps the wait right when the system time is changed.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct LogStep {
  enum Kind { kWrite, kFlush, kFlushAll } kind;
  int ms;  // when, from the first step
  // Flush steps leave this empty, and the loop looks up a detail for write steps alone.
  const char* what = "";
  int burst = LogLimit::kBurst;
};

struct LogCase {
  const char* name;
  std::vector<LogStep> steps;
  std::vector<std::string> lines;
};

TEST(LogLimit, WritesTheFirstFewOfAKindThenTheirCount) {
  const std::string refused = "refused a request: no key";
  const std::string dropped = "dropped a message from the page: not text";
  // Gives n equal writes at the same moment, which is how a case goes past the burst.
  auto writes = [](int n, int ms, const char* what, int burst = LogLimit::kBurst) {
    return std::vector<LogStep>(n, LogStep{LogStep::kWrite, ms, what, burst});
  };
  auto then = [](std::vector<LogStep> a, const std::vector<LogStep>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> fiveRefused(5, refused);
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // In the first case eight writes at 0 ms give five lines and hold back three. The flush at 9999
  // ms must add nothing, and the one at 10000 ms writes "3 more", so the interval ends at exactly
  // 10 s.
  const LogCase cases[] = {
      {"beyond five, counted once the interval is over",
       then(writes(8, 0, "refused a request"), {{LogStep::kFlush, 9999}, {LogStep::kFlush, 10000}}),
       with(fiveRefused, {"refused a request: 3 more in the last 10 s"})},
      {"each kind has its own five",
       then(
           then(writes(6, 0, "refused a request"), writes(2, 5, "dropped a message from the page")),
           {{LogStep::kFlush, 10005}}),
       with(with(fiveRefused, {dropped, dropped}), {"refused a request: 1 more in the last 10 s"})},
      {"a kind that went quiet is written again at once",
       then(writes(5, 0, "refused a request"),
            {{LogStep::kFlush, 10000}, {LogStep::kWrite, 11000, "refused a request"}}),
       with(fiveRefused, {refused})},
      {"the next line after the interval brings the count first",
       then(writes(6, 0, "refused a request"), {{LogStep::kWrite, 12000, "refused a request"}}),
       with(fiveRefused, {"refused a request: 1 more in the last 10 s", refused})},
      {"once per interval, and the rest counted at the end",
       then(writes(3, 0, "accept failed", 1), {{LogStep::kFlushAll, 50}}),
       {"accept failed: Too many open files", "accept failed: 2 more in the last 10 s"}},
      {"nothing held back, nothing more written",
       then(writes(2, 0, "refused a request"),
            {{LogStep::kFlush, 20000}, {LogStep::kFlushAll, 20001}}),
       {refused, refused}},
  };
  const std::map<std::string, std::string> details = {
      {"refused a request", "no key"},
      {"dropped a message from the page", "not text"},
      {"accept failed", "Too many open files"}};
  // Times are computed from this one start and handed to the log, so the cases cover many seconds
  // without sleeping.
  const auto start = LogLimit::Clock::now();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // Each case has its own log, so counts held back in one cannot show up in the next. The sink
    // collects the lines in the order written, and that order is compared too.
    LogLimit log([&](const std::string& line) { lines.push_back(line); });
    for (const auto& s : c.steps) {
      const auto at = start + std::chrono::milliseconds(s.ms);
      if (s.kind == LogStep::kWrite)
        log.Write(s.what, details.at(s.what), s.burst, at);
      else if (s.kind == LogStep::kFlush)
        log.Flush(at);
      else
        log.FlushAll();
    }
    EXPECT_EQ(lines, c.lines);
  }
}

PageMessage Typed(int id, const std::string& text) {
  PageMessage m;
  m.input.kind = Input::Kind::kType;
  m.input.window = 1;
  m.input.id = id;
  m.input.text = text;
  return m;
}

PageMessage Clicked(int id) {
  PageMessage m;
  m.input.kind = Input::Kind::kClick;
  m.input.window = 1;
  m.input.id = id;
  return m;
}

PageMessage Asked(int id, std::size_t from) {
  PageMessage m;
  m.kind = PageMessage::Kind::kLines;
  m.input.window = 1;
  m.input.id = id;
  m.from = from;
  m.to = from + 300;
  return m;
}

std::string Describe(const PageMessage& m) {
  if (m.kind == PageMessage::Kind::kLines)
    return "lines " + std::to_string(m.input.id) + " " + std::to_string(m.from);
  return (m.input.kind == Input::Kind::kType ? "type " : "click ") + std::to_string(m.input.id) +
         (m.input.kind == Input::Kind::kType ? " " + m.input.text : "");
}

TEST(InputQueue, ANewerTextReplacesAWaitingOneOfTheSameEdit) {
  const struct {
    const char* name;
    std::vector<PageMessage> sent;
    std::vector<std::string> taken;
  } cases[] = {
      {"texts of one edit",
       {Typed(111, "a"), Typed(111, "ab"), Typed(111, "abc")},
       {"type 111 abc"}},
      {"texts of other edits between",
       {Typed(111, "a"), Typed(112, "x"), Typed(111, "ab")},
       {"type 111 ab", "type 112 x"}},
      {"a click between keeps the text it saw",
       {Typed(111, "a"), Clicked(115), Typed(111, "ab"), Typed(111, "abc")},
       {"type 111 a", "click 115", "type 111 abc"}},
      {"clicks are never folded", {Clicked(115), Clicked(115)}, {"click 115", "click 115"}},
      {"a request for lines between holds no text back",
       {Typed(111, "a"), Asked(101, 0), Typed(111, "ab")},
       {"type 111 ab", "lines 101 0"}},
      {"a newer request for lines of a list stands for the older",
       {Asked(101, 0), Clicked(115), Asked(102, 0), Asked(101, 500)},
       {"lines 101 500", "click 115", "lines 102 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputQueue queue;
    for (const auto& m : c.sent)
      queue.Push(m);
    std::vector<std::string> taken;
    while (!queue.empty())
      taken.push_back(Describe(queue.Pop()));
    EXPECT_EQ(taken, c.taken);
  }
}

TEST(InputQueue, IsFullAtItsLimit) {
  InputQueue queue;
  // Stops one short of the limit. Every id is different, so none of these texts replaces another
  // and each takes a place.
  for (std::size_t i = 0; i + 1 < InputQueue::kLimit; ++i)
    queue.Push(Typed(static_cast<int>(i), "x"));
  EXPECT_FALSE(queue.full());
  queue.Push(Typed(0, "y"));  // folded: no room taken
  EXPECT_FALSE(queue.full());
  // A click does not fold, so it takes the last free place.
  queue.Push(Clicked(115));
  EXPECT_TRUE(queue.full());
  EXPECT_EQ(queue.size(), InputQueue::kLimit);
}

constexpr auto kBound = 5s;  // for an answer on a loaded machine

// A server with the program's part as the display plays it: a change of 8 KiB for pages that
// have the model, the whole model when one waits for it.
class Lagging : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the token exists before the server
  // that takes it, and the page goes before the server at the end. Port 0 lets the system choose a
  // free port, which the tests read back with port().
  Lagging() : token_(NewToken()), server(0, false, token_), page(4096) {}

  void SetUp() override {
    // Open returns an error code, so a false value means that the page is open.
    ASSERT_FALSE(page.Open(server.port(), token_, kBound));
    PageMessage message;
    // Waiting for this wake-up makes sure that the server knows the page before the flood begins.
    // The request itself is left untaken here, for the first round of Flood to answer.
    ASSERT_EQ(server.Wait(std::chrono::steady_clock::now() + kBound, message),
              Server::Woken::kFullWanted);
  }

  // Changes the model `count` times and returns once the server's thread has taken them all.
  void Flood(int count) {
    for (int i = 0; i < count; ++i) {
      // The whole model is built first and so carries the lower revision: in the first round it is
      // 1 and the change that goes with it is 2.
      std::optional<std::string> full;
      if (server.TakeFullWanted())
        full = "{\"t\":\"full\",\"rev\":" + std::to_string(++revision_) + "}";
      server.Deliver("{\"t\":\"delta\",\"rev\":" + std::to_string(++revision_) + ",\"pad\":\"" +
                         padding_ + "\"}",
                     std::move(full));
    }
    // The server's count runs from its start, so it is compared with the sum of the earlier
    // batches and this one.
    ASSERT_TRUE(Eventually([&] { return server.statistics().delivered >= delivered_ + count; }));
    delivered_ += count;
  }

  // Changes the model until the server closes the page, which takes nothing: what the kernel
  // takes for it, its queue's worth, then the 64 MiB it may miss. Gives up after 40 times that.
  void FloodUntilClosed() {
    constexpr int kBatch = 256;
    // The bound comes to 348160 changes of 8 KiB, about 2.7 GiB. The closing is looked at once per
    // batch of 256, so up to about 2 MiB more may be delivered after it.
    for (int i = 0; i < 40 * (4 + 64) * 1024 / 8 && server.statistics().closedBehind == 0;
         i += kBatch)
      Flood(kBatch);
  }

  std::string token_;
  Server server;
  PageSocket page;

 private:
  const std::string padding_ = std::string(8 * 1024, 'x');
  long revision_ = 0;
  std::size_t delivered_ = 0;
};

TEST_F(Lagging, APageThatStaysBehindIsClosedWith1008AndItsMemoryReturns) {
  FloodUntilClosed();
  const auto held = server.statistics();
  ASSERT_EQ(held.closedBehind, 1u);
  // Far more than this was delivered, so the bound shows that changes a lagging page misses are
  // not kept in memory for it.
  EXPECT_LE(held.peakQueuedBytes, 4u * 1024 * 1024);
  // The page has read nothing yet, so a message whose padding alone is 8 KiB is still being
  // written to it.
  EXPECT_GT(held.queuedBytes, 8u * 1024) << "the message in flight";
  // The condition is never met, so the read goes through all that was sent until the connection
  // ends. Reading lets the page reach its close message, and that sets this test apart from the
  // next one.
  const auto error = page.ReadUntil([](const std::string&) { return false; }, 30s);
  EXPECT_EQ(error, websocket::error::closed) << error.message();
  EXPECT_EQ(page.reason().code, websocket::close_code::policy_error);
  EXPECT_TRUE(Eventually([&] { return server.statistics().connections == 0; }));
  EXPECT_EQ(server.statistics().queuedBytes, 0u);
  EXPECT_EQ(server.statistics().cut, 0u) << "the page read its close";
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

TEST_F(Lagging, APageThatNeverReadsIsCutOffAndItsMemoryReturns) {
  FloodUntilClosed();
  ASSERT_EQ(server.statistics().closedBehind, 1u);
  ASSERT_GT(server.statistics().queuedBytes, 0u);
  // The page must not read before this point: as the test above shows, a page that reads its close
  // is not counted as cut.
  EXPECT_TRUE(Eventually([&] { return server.statistics().cut == 1; }));
  EXPECT_TRUE(Eventually([&] { return server.statistics().connections == 0; }));
  EXPECT_EQ(server.statistics().queuedBytes, 0u);
  // What the kernel took for the page is still there to read; then the connection is gone.
  const auto error = page.ReadUntil([](const std::string&) { return false; }, 30s);
  // The way a cut shows depends on the socket's state, so any error but a timeout will do. A
  // timeout would mean that the connection was still open.
  EXPECT_NE(error, boost::asio::error::timed_out) << error.message();
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// Whether the other end has closed `s`, without waiting for it.
bool ClosedByServer(boost::asio::ip::tcp::socket& s) {
  s.non_blocking(true);
  char byte;
  boost::system::error_code ec;
  s.read_some(boost::asio::buffer(&byte, 1), ec);
  return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
}

// At the cap of 128 connections a new one takes the place of the oldest that has not shown the
// key; a page's socket, which has, is never closed for it.
TEST(WebLimits, AtTheCapTheOldestConnectionWithoutTheKeyMakesRoomAndASocketNever) {
  const std::string token = NewToken();
  Server server(0, false, token);
  EchoProgram program(server);
  PageSocket person;
  ASSERT_FALSE(person.Open(server.port(), token, kBound));
  boost::asio::io_context io;
  const boost::asio::ip::tcp::endpoint at{boost::asio::ip::make_address_v4("127.0.0.1"),
                                          server.port()};
  std::vector<boost::asio::ip::tcp::socket> held;
  for (int i = 0; i < 127; ++i) {
    held.emplace_back(io);
    held.back().connect(at);
    // One at a time, so that they are accepted in the order they are made.
    ASSERT_TRUE(Eventually([&] { return server.statistics().connections == 2u + i; }));
  }
  std::vector<boost::asio::ip::tcp::socket> newer;
  for (int i = 0; i < 5; ++i) {
    newer.emplace_back(io);
    newer.back().connect(at);
  }
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(Eventually([&] { return ClosedByServer(held[i]); }, kBound)) << "oldest " << i;
  for (auto& s : newer)
    EXPECT_FALSE(ClosedByServer(s));
  EXPECT_EQ(server.statistics().refusedConnections, 0u);
  // A flood of 300 more changes nothing for the page.
  std::vector<boost::asio::ip::tcp::socket> flood;
  for (int i = 0; i < 300; ++i) {
    flood.emplace_back(io);
    flood.back().connect(at);
  }
  ASSERT_FALSE(person.Send(R"({"k":"type","w":1,"id":4242,"text":"da"})", kBound));
  EXPECT_FALSE(person.ReadUntil(
      [](const std::string& m) { return EchoProgram::Shows(m, 4242, "da"); }, kBound));
  EXPECT_LE(server.statistics().connections, 130u);
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// A program of this machine without the key holds 128 connections, idle or sending its headers
// a byte at a time, and opens each again as soon as it is closed. A person's new page (its
// document, then its socket) still gets in, each time within the bound.
TEST(WebLimits, ConnectionsWithoutTheKeyCannotKeepANewPageOut) {
  constexpr auto kGetIn = 2s;
  const std::string token = NewToken();
  Server server(0, false, token);
  EchoProgram program(server);
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> reopened{0};
  auto hold = [&](bool slow) {
    boost::asio::io_context io;
    const boost::asio::ip::tcp::endpoint at{boost::asio::ip::make_address_v4("127.0.0.1"),
                                            server.port()};
    std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> mine;
    for (int i = 0; i < 64; ++i)
      mine.push_back(std::make_unique<boost::asio::ip::tcp::socket>(io));
    const std::string header = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::size_t sent = 0;
    while (!stop) {
      for (auto& s : mine) {
        if (!s->is_open() || ClosedByServer(*s)) {
          boost::system::error_code ec;
          s->close(ec);
          s->connect(at, ec);
          ++reopened;
        } else if (slow) {
          boost::system::error_code ec;
          boost::asio::write(*s, boost::asio::buffer(&header[sent % header.size()], 1), ec);
        }
      }
      ++sent;
      std::this_thread::sleep_for(1ms);
    }
  };
  std::thread idle(hold, false), slow(hold, true);
  // The flood is on once it has opened the cap's worth; as the server closes the oldest and the
  // slowest, the number open at a moment may stay below it on a loaded machine.
  EXPECT_TRUE(Eventually([&] { return reopened >= 128; }));
  std::chrono::milliseconds slowest{0};
  for (int attempt = 0; attempt < 10; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    const auto page =
        rf::testing::LoopbackRequest(server.port(), boost::beast::http::verb::get, "/");
    EXPECT_EQ(page.response.result_int(), 200);
    PageSocket socket;
    EXPECT_FALSE(socket.Open(server.port(), token, kBound));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    slowest = std::max(slowest, took);
    EXPECT_LE(took, kGetIn) << "attempt " << attempt;
    std::this_thread::sleep_for(200ms);
  }
  stop = true;
  idle.join();
  slow.join();
  std::cout << "slowest new page: " << slowest.count() << " ms, connections reopened " << reopened
            << std::endl;
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// The program spends 50 ms on every input; one page sends 300 of them at once.
TEST(WebLimits, AFloodingPageDelaysAnotherPagesInputByOneOfItsOwn) {
  const std::string token = NewToken();
  Server server(0, false, token);
  EchoProgram program(server, 50ms);
  PageSocket flood, person;
  ASSERT_FALSE(flood.Open(server.port(), token, kBound));
  ASSERT_FALSE(person.Open(server.port(), token, kBound));
  // Every text has an id of its own, so none folds into another and the whole flood would cost 300
  // times 50 ms, 15 s. Served strictly in order, the person could wait far longer than the bound
  // of 5 s.
  for (int i = 0; i < 300; ++i) {
    ASSERT_FALSE(flood.Send(
        R"({"k":"type","w":1,"id":)" + std::to_string(1000 + i) + R"(,"text":"costly"})", kBound));
  }
  // Makes sure that the program is already at work on the flood when the person's input is sent.
  ASSERT_TRUE(Eventually([&] { return program.takenCount() >= 2; }));
  // Read before the person sends, so the person's input cannot stand at a lower index and the
  // subtraction below cannot wrap around.
  const std::size_t before = program.takenCount();
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_FALSE(person.Send(R"({"k":"type","w":1,"id":4242,"text":"ich"})", kBound));
  ASSERT_FALSE(person.ReadUntil(
      [](const std::string& m) { return EchoProgram::Shows(m, 4242, "ich"); }, kBound));
  const auto waited = std::chrono::steady_clock::now() - sent;
  const auto taken = program.taken();
  // The index of the person's input in the order taken; less `before`, it is the number of inputs
  // taken ahead of it since then.
  std::size_t at = 0;
  while (at < taken.size() && taken[at].id != 4242)
    ++at;
  ASSERT_LT(at, taken.size());
  std::cout << "the person's answer came after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms, "
            << at - before << " of the flood's inputs were taken meanwhile; the flood had "
            << server.statistics().received << " of 300 queued" << std::endl;
  // Eight inputs are about 400 ms of work. This leaves room for those taken while the person's
  // message was on its way.
  EXPECT_LE(at - before, 8u);
  // The count is read soon after the answer, when most of the flood is still waiting. A server
  // that read on without limit would have queued all 300 by then.
  EXPECT_LT(server.statistics().received, 300u) << "the flood's page was read without a bound";
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// 500 texts for one edit while the program spends 50 ms on each: it takes a few, ending with
// the last, instead of working 25 s through them all.
TEST(WebLimits, AFloodOfTextsForOneEditEndsInItsNewestText) {
  const std::string token = NewToken();
  Server server(0, false, token);
  EchoProgram program(server, 50ms);
  PageSocket page;
  ASSERT_FALSE(page.Open(server.port(), token, kBound));
  // The number is the text, so the texts taken show which were skipped and in what order the rest
  // came.
  for (int i = 1; i <= 500; ++i) {
    ASSERT_FALSE(
        page.Send(R"({"k":"type","w":1,"id":111,"text":")" + std::to_string(i) + "\"}", kBound));
  }
  // The limit is well under the 25 s that all 500 texts would need, so the last can show in time
  // only if waiting texts were replaced.
  ASSERT_FALSE(
      page.ReadUntil([](const std::string& m) { return EchoProgram::Shows(m, 111, "500"); }, 10s));
  const auto taken = program.taken();
  // At 50 ms each, 10 s would have room for some 200 texts; fewer than 100 asks for clearly more
  // folding than the time limit alone.
  EXPECT_LT(taken.size(), 100u);
  int last = 0;
  for (const auto& in : taken) {
    // Folding may skip numbers, but an older text must not come after a newer one, nor the same
    // text twice. Starting from 0 lets the first text, 1 or higher, pass.
    EXPECT_GT(std::stoi(in.text), last);
    last = std::stoi(in.text);
  }
  EXPECT_EQ(last, 500);
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

}  // namespace
}  // namespace rf::gui::web
