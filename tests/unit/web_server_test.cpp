// The web display's listening: the port setting, a taken port, the one address line, what a
// refused request is answered with, and what is served without the key.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gui/display.h"
#include "gui/model/model.h"
#include "gui/web/access.h"
#include "gui/web/assets.h"
#include "gui/web/log_limit.h"
#include "gui/web/server.h"
#include "tests/support/loopback_http.h"
#include "tests/support/page_socket.h"
#include "tests/support/temp_dir.h"

namespace rf::gui::web {
namespace {

// A port that another program holds while this object lives.
class TakenPort {
 public:
  TakenPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 1) != 0) {
      throw std::runtime_error("cannot hold a port for the test");
    }
    socklen_t size = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
  }
  ~TakenPort() { ::close(fd_); }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

TEST(WebServer, AFreePortIsChosenForZero) {
  Server server(0, false, "0123456789abcdef0123456789abcdef");
  EXPECT_NE(server.port(), 0);
}

TEST(WebServer, ATakenPortFailsWhenThePersonChoseIt) {
  TakenPort taken;
  try {
    Server server(taken.port(), false, "0123456789abcdef0123456789abcdef");
    FAIL() << "listened on a taken port";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "cannot listen on 127.0.0.1:" + std::to_string(taken.port()) + ": ", 0),
              0u)
        << e.what();
  }
}

TEST(WebServer, ATakenDefaultPortGivesWayToAFreeOne) {
  TakenPort taken;
  Server server(taken.port(), true, "0123456789abcdef0123456789abcdef");
  EXPECT_NE(server.port(), taken.port());
  EXPECT_NE(server.port(), 0);
}

TEST(WebServer, FinishWithoutPagesReturns) {
  Server server(0, false, "0123456789abcdef0123456789abcdef");
  server.Finish("{\"t\":\"end\",\"status\":0}");
  PageMessage message;
  EXPECT_EQ(server.Wait(std::chrono::steady_clock::now(), message), Server::Woken::kTimeout);
}

using Headers = std::vector<std::pair<std::string, std::string>>;
namespace http = boost::beast::http;

constexpr const char* kNotice =
    "Diese Seite gehört zu einem laufenden Rillenfix. Öffnen Sie in diesem Tab die Adresse mit "
    "dem Zugangsschlüssel (…/#key=…), die rfwin beim Start dort ausgegeben hat, wo es gestartet "
    "wurde. Jeder Start hat einen neuen Schlüssel.";

TEST(WebServer, EveryRefusalShowsTheNoticeAndNothingOfTheRun) {
  // An earlier run on the same port, whose key a browser may still hold in a tab.
  const std::string earlier = NewToken();
  std::uint16_t port = 0;
  {
    Server first(0, false, earlier);
    port = first.port();
    first.Finish("{\"t\":\"end\",\"status\":0}");
  }
  const std::string token = NewToken();
  Server server(port, false, token);
  const std::string here = "127.0.0.1:" + std::to_string(port);
  const std::string key(kKeyHeader);
  const auto page = rf::testing::LoopbackRequest(port, http::verb::get, "/");
  ASSERT_EQ(page.response.result_int(), 200u);
  ASSERT_EQ(page.response.body().find(kNotice), std::string::npos);

  const Headers handshake = {{"Connection", "Upgrade"},
                             {"Upgrade", "websocket"},
                             {"Sec-WebSocket-Version", "13"},
                             {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                             {"Origin", "http://" + here}};
  auto with = [](Headers a, const Headers& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto offering = [&](const std::string& protocols) {
    return with(handshake, {{"Sec-WebSocket-Protocol", protocols}});
  };
  const std::string data = "/drucker.json";
  const struct {
    const char* name;
    http::verb method;
    std::string target;
    Headers headers;
  } cases[] = {
      {"data without a key", http::verb::get, data, {}},
      {"data with a wrong key", http::verb::get, data, {{key, std::string(32, '0')}}},
      {"data with the key cut short", http::verb::get, data, {{key, token.substr(0, 31)}}},
      {"data with an earlier run's key", http::verb::get, data, {{key, earlier}}},
      {"data with the key in the query", http::verb::get, data + "?token=" + token, {}},
      {"data with the key in a cookie",
       http::verb::get,
       data,
       {{"Cookie", "rf_token_" + std::to_string(port) + "=" + token}}},
      {"data with the key as a cookie of its own", http::verb::get, data, {{"Cookie", token}}},
      {"the key check without a key", http::verb::get, "/zugang", {}},
      {"the key check with the key in a cookie",
       http::verb::get,
       "/zugang",
       {{"Cookie", "rf_token_" + std::to_string(port) + "=" + token}}},
      {"the key check with an earlier run's key", http::verb::get, "/zugang", {{key, earlier}}},
      {"data under a foreign Host",
       http::verb::get,
       data,
       {{"Host", "evil.example:" + std::to_string(port)}, {key, token}}},
      {"data for another site's page",
       http::verb::get,
       data,
       {{"Origin", "http://evil.example"}, {key, token}}},
      {"the page under a foreign Host",
       http::verb::get,
       "/",
       {{"Host", "evil.example:" + std::to_string(port)}}},
      {"POST with the key", http::verb::post, "/", {{key, token}}},
      {"a socket without a subprotocol", http::verb::get, "/ws", handshake},
      {"a socket with a wrong key", http::verb::get, "/ws",
       offering("rfwin.key." + std::string(32, '0'))},
      {"a socket with the key cut short", http::verb::get, "/ws",
       offering("rfwin.key." + token.substr(0, 31))},
      {"a socket with an earlier run's key", http::verb::get, "/ws",
       offering("rfwin.key." + earlier)},
      {"a socket with the key in a cookie", http::verb::get, "/ws",
       with(handshake, {{"Cookie", "rf_token_" + std::to_string(port) + "=" + token}})},
      {"a socket with the key in the header for data", http::verb::get, "/ws",
       with(handshake, {{key, token}})},
      {"a socket from a foreign Origin", http::verb::get, "/ws",
       with(offering("rfwin.key." + token), {{"Origin", "http://evil.example"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = rf::testing::LoopbackRequest(port, c.method, c.target, c.headers);
    EXPECT_EQ(a.response.result_int(), 403u);
    EXPECT_EQ(a.response[http::field::content_type], "text/html; charset=utf-8");
    EXPECT_EQ(a.response.body(), RefusalPage());
    EXPECT_NE(a.response.body().find(std::string("<p>") + kNotice + "</p>"), std::string::npos);
    for (const char* h : {"Content-Security-Policy", "X-Frame-Options", "X-Content-Type-Options",
                          "Referrer-Policy", "Cache-Control"}) {
      EXPECT_EQ(a.response[h], page.response[h]) << h;
    }
    EXPECT_EQ(a.response.count(http::field::set_cookie), 0u);
    EXPECT_EQ(a.response.count(http::field::location), 0u);
    EXPECT_EQ(a.response.count(http::field::upgrade), 0u);
    EXPECT_EQ(a.response.count(http::field::sec_websocket_protocol), 0u);
    EXPECT_EQ(a.bytes.find(token), std::string::npos);
    EXPECT_EQ(a.bytes.find(earlier), std::string::npos);
    EXPECT_EQ(a.bytes.find(std::string(32, '0')), std::string::npos);
    const std::string path = c.target.substr(0, c.target.find('?'));
    if (path != "/") {
      EXPECT_EQ(a.bytes.find(path), std::string::npos) << path;
    }
  }

  // HEAD is refused as any other method, and its answer carries no body.
  const auto head = rf::testing::LoopbackRequest(port, http::verb::head, "/", {{key, token}});
  EXPECT_EQ(head.response.result_int(), 403u);
  EXPECT_EQ(head.response[http::field::content_length], std::to_string(RefusalPage().size()));
  EXPECT_EQ(head.bytes.substr(head.bytes.size() - 4), "\r\n\r\n");
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// Everything of the page may be fetched by anyone on this machine, so it must be the files as
// built, with nothing of the run in them; and nothing the server ever answers sets a cookie.
TEST(WebServer, ThePagesFilesAreServedWithoutTheKeyAndHoldNothingOfTheRun) {
  const std::string token = NewToken();
  Server server(0, false, token);
  const auto port = server.port();
  std::vector<std::pair<std::string, const Asset*>> files;
  for (const Asset& a : PageAssets())
    files.emplace_back(a.path, &a);
  ASSERT_GE(files.size(), 5u);
  for (const auto& [alias, file] : {std::pair{"/", "/index.html"}, {"/drucker", "/drucker.html"}}) {
    for (const Asset& a : PageAssets()) {
      if (a.path == std::string_view(file))
        files.emplace_back(alias, &a);
    }
  }
  for (const auto& [path, asset] : files) {
    SCOPED_TRACE(path);
    const auto a = rf::testing::LoopbackRequest(port, http::verb::get, path);
    EXPECT_EQ(a.response.result_int(), 200u);
    EXPECT_EQ(a.response[http::field::content_type], asset->contentType);
    EXPECT_EQ(a.response.body(),
              std::string(reinterpret_cast<const char*>(asset->data), asset->size));
    EXPECT_EQ(a.response.count(http::field::set_cookie), 0u);
    EXPECT_EQ(a.bytes.find(token), std::string::npos);
  }

  // With the key in its header, the check answers with nothing but that it holds, and the data
  // comes; neither sets a cookie.
  const std::string key(kKeyHeader);
  const auto check = rf::testing::LoopbackRequest(port, http::verb::get, "/zugang", {{key, token}});
  EXPECT_EQ(check.response.result_int(), 204u);
  EXPECT_EQ(check.response.body(), "");
  EXPECT_EQ(check.response.count(http::field::set_cookie), 0u);
  const auto data =
      rf::testing::LoopbackRequest(port, http::verb::get, "/drucker.json", {{key, token}});
  EXPECT_EQ(data.response.result_int(), 200u);
  EXPECT_EQ(data.response.count(http::field::set_cookie), 0u);
  EXPECT_EQ(data.bytes.find(token), std::string::npos);
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// The page presents the key as a subprotocol; the socket opens only for the right one, and its
// answer names it, as a browser requires of a socket it offered subprotocols for.
TEST(WebServer, TheSocketOpensForTheKeyAsItsSubprotocolAndNamesItInItsAnswer) {
  namespace websocket = boost::beast::websocket;
  const std::string token = NewToken();
  Server server(0, false, token);
  const auto port = server.port();
  const struct {
    std::string offered;
    const char* echoed;  // nullptr: refused
  } cases[] = {
      {"rfwin.key." + token, "rfwin.key."},
      {"chat, rfwin.key." + token, "rfwin.key."},
      {"rfwin.key." + token.substr(0, 31), nullptr},
      {"rfwin.key." + token + "0", nullptr},
      {"rfwin.key.", nullptr},
      {token, nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    rf::testing::PageSocket page;
    websocket::response_type answer;
    const auto ec = page.Offer(port, c.offered, std::chrono::seconds(30), &answer);
    if (c.echoed == nullptr) {
      EXPECT_EQ(ec, websocket::error::upgrade_declined) << ec.message();
      continue;
    }
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_EQ(answer[http::field::sec_websocket_protocol], c.echoed + token);
    EXPECT_EQ(answer.count(http::field::set_cookie), 0u);
    // The server treats it as a page: it wants the whole model for it.
    PageMessage message;
    EXPECT_EQ(server.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(10), message),
              Server::Woken::kFullWanted);
    server.TakeFullWanted();
    page.Cut();
  }
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

// The page holds what is typed after a key until the program has answered it: the answer names
// the page's last input the program took, comes after the changes that input led to, and only
// once the program waits again; an input the page did not number is never answered.
TEST(WebServer, APageIsToldWhichOfItsInputsTheProgramHasAnswered) {
  const std::string token = NewToken();
  Server server(0, false, token);
  rf::testing::PageSocket page;
  ASSERT_FALSE(page.Open(server.port(), token, std::chrono::seconds(10)));
  const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(10); };
  PageMessage message;
  ASSERT_EQ(server.Wait(soon(), message), Server::Woken::kFullWanted);
  server.TakeFullWanted();
  server.Deliver(std::nullopt, std::string(R"({"t":"full"})"));
  std::string text;
  ASSERT_FALSE(page.Read(text, std::chrono::seconds(10)));
  for (const char* input : {R"({"k":"key","w":3,"key":9,"seq":1})",
                            R"({"k":"key","w":3,"key":13,"seq":2})", R"({"k":"close","w":3})"}) {
    ASSERT_FALSE(page.Send(input, std::chrono::seconds(10)));
  }
  ASSERT_EQ(server.Wait(soon(), message), Server::Woken::kMessage);
  ASSERT_EQ(message.seq, 1u);
  ASSERT_EQ(server.Wait(soon(), message), Server::Woken::kMessage);
  ASSERT_EQ(message.seq, 2u);
  server.Deliver(std::string(R"({"t":"delta","after":2})"), std::nullopt);
  server.Answered();
  ASSERT_FALSE(page.Read(text, std::chrono::seconds(10)));
  EXPECT_EQ(text, R"({"t":"delta","after":2})");
  ASSERT_FALSE(page.Read(text, std::chrono::seconds(10)));
  EXPECT_EQ(text, R"({"seq":2,"t":"ack"})");
  ASSERT_EQ(server.Wait(soon(), message), Server::Woken::kMessage);
  EXPECT_EQ(message.seq, 0u);
  server.Answered();
  server.Deliver(std::string(R"({"t":"delta","last":1})"), std::nullopt);
  ASSERT_FALSE(page.Read(text, std::chrono::seconds(10)));
  EXPECT_EQ(text, R"({"t":"delta","last":1})") << "no answer for an input without a number";
  page.Cut();
  server.Finish(R"({"t":"end","status":0})");
}

// A page that takes nothing while the model changes many times: its socket's queue stays within
// a few MiB, and once it reads it gets the whole current model and the changes after it.
TEST(WebServer, APageThatDoesNotReadGetsTheWholeModelWhenItCatchesUp) {
  const std::string token = NewToken();
  Server server(0, false, token);
  const auto port = server.port();
  // A small receive window, so the kernel takes little of what the page leaves unread.
  rf::testing::PageSocket page(4096);
  ASSERT_FALSE(page.Open(port, token, std::chrono::seconds(30)));

  // What the display does on every change: a delta for pages that have the model, the whole
  // model when one waits for it.
  const std::string padding(8 * 1024, 'x');
  auto change = [&](int revision) {
    std::optional<std::string> full;
    if (server.TakeFullWanted())
      full = "{\"t\":\"full\",\"rev\":" + std::to_string(revision) + "}";
    server.Deliver(
        "{\"t\":\"delta\",\"rev\":" + std::to_string(revision) + ",\"pad\":\"" + padding + "\"}",
        std::move(full));
  };
  PageMessage message;
  ASSERT_EQ(server.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(30), message),
            Server::Woken::kFullWanted);
  constexpr int kChanges = 4000;  // about 32 MiB of deltas
  for (int revision = 1; revision <= kChanges; ++revision)
    change(revision);

  // The server takes the changes on its own thread; the page reads once it has taken them all.
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.statistics().delivered < kChanges && std::chrono::steady_clock::now() < patience)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(server.statistics().delivered, static_cast<std::size_t>(kChanges));
  ASSERT_GE(server.statistics().fellBehind, 1u);

  // An input the program answers while the page is behind: the answer must wait for the whole
  // model, or the page would play its held keys against what it showed before.
  ASSERT_FALSE(page.Send(R"({"k":"close","w":3,"seq":7})", std::chrono::seconds(10)));
  // The wish for the whole model, once the page's queue has gone to the kernel, stays for later.
  const auto taken = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.Wait(taken, message) != Server::Woken::kMessage)
    ASSERT_LT(std::chrono::steady_clock::now(), taken) << "the page's input never came";
  server.Answered();

  // The page reads now; the display answers its wish for the whole model with one more change.
  const int now = kChanges + 1;
  std::vector<std::string> received;
  std::atomic<bool> sawLast{false};  // the page took the last change it was sent as a delta
  boost::beast::error_code read;
  std::thread reader([&] {
    read = page.ReadUntil(
        [&](const std::string& text) {
          received.push_back(text);
          if (text.rfind("{\"t\":\"delta\",\"rev\":" + std::to_string(kChanges) + ",", 0) == 0)
            sawLast = true;
          return text.rfind("{\"t\":\"delta\",\"rev\":" + std::to_string(now + 1) + ",", 0) == 0;
        },
        std::chrono::seconds(60));
  });
  // On a loaded machine the kernel may have taken so much of the queue that the page was not
  // behind at the end after all; then it asks for nothing and takes the changes as they come.
  bool behind = false;
  const auto caught_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!sawLast && std::chrono::steady_clock::now() < caught_up) {
    if (server.Wait(std::chrono::steady_clock::now() + std::chrono::milliseconds(100), message) ==
        Server::Woken::kFullWanted) {
      behind = true;
      break;
    }
  }
  ASSERT_TRUE(behind || sawLast) << "the page neither caught up nor asked for the whole model";
  change(now);
  change(now + 1);
  reader.join();
  ASSERT_FALSE(read) << read.message();
  const auto answer = std::find(received.begin(), received.end(), R"({"seq":7,"t":"ack"})");
  ASSERT_NE(answer, received.end()) << "the answer never came";
  ASSERT_NE(answer, received.begin());
  if (behind) {
    EXPECT_EQ(*std::prev(answer), "{\"t\":\"full\",\"rev\":" + std::to_string(now) + "}")
        << "the answer came before the whole model";
  }
  received.erase(answer);

  const auto stats = server.statistics();
  std::cout << "peak queued for one socket: " << stats.peakQueuedBytes << " bytes, fell behind "
            << stats.fellBehind << " times, " << received.size() << " messages taken of " << now + 1
            << " changes" << std::endl;
  EXPECT_LE(stats.peakQueuedBytes, 4u * 1024 * 1024);
  // Every message follows from the one before: a delta the next revision, a whole model any later
  // one; it ends with the whole model of now and the change after it.
  const std::regex head("\\{\"t\":\"(full|delta)\",\"rev\":([0-9]+)[,}].*");
  int revision = 0;
  std::size_t fulls = 0;
  for (std::size_t i = 0; i < received.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(received[i], m, head)) << i;
    const int rev = std::stoi(m[2]);
    if (m[1] == "full") {
      EXPECT_GT(rev, revision) << i;
      ++fulls;
    } else {
      EXPECT_EQ(rev, revision + 1) << i;
    }
    revision = rev;
  }
  ASSERT_GE(received.size(), 2u);
  if (behind) {
    EXPECT_EQ(received[received.size() - 2],
              "{\"t\":\"full\",\"rev\":" + std::to_string(now) + "}");
  }
  EXPECT_EQ(fulls, stats.fellBehind + 1);
  EXPECT_LT(received.size(), static_cast<std::size_t>(now)) << "nothing was dropped";
  page.Cut();
  server.Finish("{\"t\":\"end\",\"status\":0}");
}

struct PortSettingCase {
  const char* value;
  const char* error;  // nullptr: the display starts
};

TEST(WebServer, ThePortSettingIsAPortNumber) {
  const PortSettingCase cases[] = {
      {"0", nullptr},
      {"abc", "RFWIN_PORT=abc: not a port number (0 to 65535, 0 = any free port)"},
      {"70000", "RFWIN_PORT=70000: not a port number (0 to 65535, 0 = any free port)"},
      {"-1", "RFWIN_PORT=-1: not a port number (0 to 65535, 0 = any free port)"},
      {"80 ", "RFWIN_PORT=80 : not a port number (0 to 65535, 0 = any free port)"},
  };
  const char* display = std::getenv("DISPLAY");
  ::unsetenv("DISPLAY");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ::setenv("RFWIN_PORT", c.value, 1);
    ::testing::internal::CaptureStderr();
    try {
      auto d = MakeWebDisplay();
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(c.error, nullptr);
      // One line: the address with this start's key in its fragment, which no browser sends.
      EXPECT_TRUE(std::regex_match(
          err, std::regex("GUI service: http://127\\.0\\.0\\.1:[1-9][0-9]*/#key=[0-9a-f]{32}\n")))
          << err;
      d->Shutdown(0);
    } catch (const std::runtime_error& e) {
      ::testing::internal::GetCapturedStderr();
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  ::unsetenv("RFWIN_PORT");
  if (display)
    ::setenv("DISPLAY", display, 1);
}

// Inputs the model refuses, which a page can send as often as it likes, leave a few lines and a
// count in the log, not a line each.
TEST(WebDisplay, InputsTheModelRefusesAreLoggedAFewTimesThenCounted) {
  constexpr int kRefused = 200;
  rf::testing::TempDir dir;
  const char* display = std::getenv("DISPLAY");
  ::unsetenv("DISPLAY");
  ::setenv("RFWIN_PORT", "0", 1);
  std::fflush(stderr);
  const int saved_stderr = ::dup(STDERR_FILENO);
  const int log = ::open((dir / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(log, STDERR_FILENO);
  ::close(log);
  {
    auto d = MakeWebDisplay();
    std::smatch address;
    const std::string first = dir.Read("log");
    ASSERT_TRUE(
        std::regex_search(first, address, std::regex("127\\.0\\.0\\.1:([0-9]+)/#key=([0-9a-f]+)")))
        << first;
    rf::testing::PageSocket page;
    ASSERT_FALSE(page.Open(static_cast<std::uint16_t>(std::stoi(address[1])), address[2],
                           std::chrono::seconds(30)));
    // A click in a window the model does not have.
    for (int i = 0; i < kRefused; ++i)
      ASSERT_FALSE(page.Send(R"({"k":"click","w":7,"id":1})", std::chrono::seconds(30)));
    Model model;
    EXPECT_FALSE(d->NextInput(model, std::chrono::seconds(5)).has_value());
    d->Shutdown(0);
  }
  ::dup2(saved_stderr, STDERR_FILENO);
  ::close(saved_stderr);
  ::unsetenv("RFWIN_PORT");
  if (display)
    ::setenv("DISPLAY", display, 1);

  const std::string kind = "web display: dropped an input the model refuses: ";
  std::istringstream lines(dir.Read("log"));
  int written = 0;
  long counted = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kind))
      continue;
    std::smatch count;
    if (std::regex_match(line, count, std::regex(".*: ([0-9]+) more in the last 10 s")))
      counted += std::stol(count[1]);
    else
      ++written;
  }
  EXPECT_EQ(written, LogLimit::kBurst);
  EXPECT_EQ(written + counted, kRefused) << "every refused input is written or counted";
}

}  // namespace
}  // namespace rf::gui::web
