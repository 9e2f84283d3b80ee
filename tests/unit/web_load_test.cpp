// The web display under load and attack from this machine: many sockets with and without the
// key sending anything at all, a page that does not read, and a process out of descriptors.
// After each, a person's page still gets its answers in time, the memory held stays bounded,
// the log stays short, and the server listens on the loopback address only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/web/access.h"
#include "gui/web/server.h"
#include "tests/support/page_socket.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/web_echo_program.h"

namespace rf::gui::web {
namespace {

using namespace std::chrono_literals;
using rf::testing::EchoProgram;
using rf::testing::PageSocket;

// How long an answer may take on a loaded machine with two cores, under the sanitizers.
constexpr auto kAnswerBound = 5s;
// While a flood keeps the server's one thread busy, an answer waits behind at most its own
// page's 4 MiB of unsent changes and one whole model. Two cores under the sanitizers drain that
// within seconds (up to 13 s seen); a lost input, or a person's page dropped, never answers.
constexpr auto kFloodedAnswerBound = 60s;
const std::string kEnd = "{\"t\":\"end\",\"status\":0}";

// The process's peak resident memory in KiB (VmHWM), 0 when the system does not tell.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return 0;
}

// A person at a page: types a new text into its own edit and waits until the page shows it.
class Person {
 public:
  Person(std::uint16_t port, const std::string& key) : port_(port), key_(key) {}

  // Opens the page when it is not open, asks once and fails the test when no answer comes
  // within `bound`.
  void MustGetAnswer(std::chrono::milliseconds bound = kAnswerBound) {
    const auto start = std::chrono::steady_clock::now();
    if (!open_) {
      page_ = std::make_unique<PageSocket>();
      if (const auto ec = page_->Open(port_, key_, bound)) {
        ADD_FAILURE() << "the page did not open: " << ec.message();
        return;
      }
      open_ = true;
    }
    const std::string text = "frage " + std::to_string(++asked_);
    auto ec = page_->Send(R"({"k":"type","w":1,"id":4242,"text":")" + text + "\"}", bound);
    if (!ec) {
      ec = page_->ReadUntil([&](const std::string& m) { return EchoProgram::Shows(m, 4242, text); },
                            bound - (std::chrono::steady_clock::now() - start));
    }
    open_ = !ec;
    EXPECT_FALSE(ec) << "no answer to \"" << text << "\": " << ec.message();
  }

 private:
  std::uint16_t port_;
  std::string key_;
  std::unique_ptr<PageSocket> page_;
  bool open_ = false;
  int asked_ = 0;
};

// The listening sockets on `port` in /proc/net/`table`, as "address:port" in the table's hex.
std::vector<std::string> Listeners(const char* table, std::uint16_t port) {
  std::ifstream in(std::string("/proc/net/") + table);
  char hexPort[8];
  std::snprintf(hexPort, sizeof hexPort, "%04X", port);
  std::vector<std::string> out;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A" && local.substr(local.find(':') + 1) == hexPort)
      out.push_back(local);
  }
  return out;
}

// Everything a stranger or a broken page may send on a socket, drawn at random.
class Attacker {
 public:
  Attacker(std::uint16_t port, std::string key, unsigned seed)
      : port_(port), key_(std::move(key)), random_(seed) {}

  // One step: open the socket when it is not, else send something, or read a little.
  void Step() {
    if (!page_) {
      page_ = std::make_unique<PageSocket>(4096);
      ++opened;
      if (page_->Open(port_, key_, 1s)) {
        ++refused;
        page_.reset();
      }
      return;
    }
    boost::beast::error_code ec;
    switch (Pick(12)) {
      case 0:
        ec = page_->Send(Bytes(Pick(200)), 500ms);  // mostly not UTF-8
        break;
      case 1:
        ec = page_->Send(Truncated(), 500ms);
        break;
      case 2:
        ec = page_->Send(std::string(kMaxPageMessage + 1 + Pick(1000), 'x'), 500ms);
        break;
      case 3:
        ec = page_->Send(std::string(1024 * 1024 + 1, '{'), 1s);
        break;
      case 4:
        ec = page_->Send(Valid(), 500ms, true);
        break;
      case 5:
        ec = page_->Send(R"({"k":"resync"})", 500ms);
        break;
      case 6: {
        // A frame whose header promises more than ever comes, then the connection ends.
        std::string frame = "\x81\xFE\x03\xE8mask";
        frame += Bytes(10);
        page_->SendRaw(frame, 500ms);
        ec = boost::asio::error::eof;
        break;
      }
      case 7: {
        std::string text;
        ec = page_->Read(text, 50ms);
        break;
      }
      default:
        for (int i = 0, n = 1 + Pick(50); i < n && !ec; ++i, ++messages)
          ec = page_->Send(Valid(), 500ms);
        break;
    }
    ++messages;
    if (ec) {
      page_->Cut();
      page_.reset();
    }
  }

  std::size_t opened = 0, refused = 0, messages = 0;

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string Bytes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>(Pick(256));
    return s;
  }

  // An input the program would take, for a control of the flood's own.
  std::string Valid() {
    const std::string id = std::to_string(100 + Pick(64));
    switch (Pick(5)) {
      case 0:
        return R"({"k":"click","w":1,"id":)" + id + "}";
      case 1:
        return R"({"k":"select","w":1,"id":)" + id + R"(,"index":)" + std::to_string(Pick(100)) +
               "}";
      case 2:
        return R"({"k":"key","w":1,"key":9,"shift":true})";
      default:
        return R"({"k":"type","w":1,"id":)" + id + R"(,"text":")" +
               std::string(Pick(2048), 'a' + Pick(26)) + "\"}";
    }
  }

  // A valid input cut short, or one with fields of the wrong kind.
  std::string Truncated() {
    const std::string v = Valid();
    switch (Pick(4)) {
      case 0:
        return v.substr(0, Pick(static_cast<int>(v.size())));
      case 1:
        return R"({"k":"type","w":"1","id":111,"text":7})";
      case 2:
        return R"({"k":"dblclick","w":1,"id":5,"index":-1})";
      default:
        return R"([{"k":"click"}])";
    }
  }

  std::uint16_t port_;
  std::string key_;
  std::mt19937 random_;
  std::unique_ptr<PageSocket> page_;
};

// The lines written to the standard error while this lives.
class CapturedLog {
 public:
  CapturedLog() { ::testing::internal::CaptureStderr(); }
  ~CapturedLog() {
    if (!taken_)
      ::testing::internal::GetCapturedStderr();
  }
  std::vector<std::string> Lines() {
    taken_ = true;
    std::vector<std::string> out;
    std::istringstream in(::testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    return out;
  }

 private:
  bool taken_ = false;
};

// Lines per kind (the words before the first colon after the display's prefix).
std::map<std::string, int> Kinds(const std::vector<std::string>& lines) {
  std::map<std::string, int> kinds;
  for (const auto& l : lines) {
    const auto from = l.find(": ") + 2;
    ++kinds[l.substr(from, l.find(": ", from) - from)];
  }
  return kinds;
}

// The log's lines by kind, for a failure's message.
std::string Summary(const std::vector<std::string>& log) {
  std::ostringstream out;
  out << log.size() << " log lines";
  for (const auto& [kind, n] : Kinds(log))
    out << "; " << n << " \"" << kind << "\"";
  return out.str();
}

// The log of a few seconds of attack holds a few lines of each kind and a count per 10 s.
constexpr std::size_t kLogBound = 120;

TEST(WebLoad, FiftySocketsWithTheKeyAndFiftyWithoutSendingAnything) {
  CapturedLog log;
  const std::string key = NewToken();
  Server server(0, false, key);
  EchoProgram program(server);
  EXPECT_EQ(Listeners("tcp", server.port()), std::vector<std::string>{"0100007F:" + [&] {
              char hex[8];
              std::snprintf(hex, sizeof hex, "%04X", server.port());
              return std::string(hex);
            }()});
  EXPECT_TRUE(Listeners("tcp6", server.port()).empty());

  Person person(server.port(), key);
  person.MustGetAnswer();
  std::atomic<bool> stop{false};
  std::vector<std::unique_ptr<Attacker>> attackers;
  for (unsigned i = 0; i < 100; ++i)
    attackers.push_back(std::make_unique<Attacker>(server.port(), i < 50 ? key : "", 1000 + i));
  std::vector<std::thread> threads;
  for (int t = 0; t < 10; ++t) {
    threads.emplace_back([&, t] {
      while (!stop) {
        for (int i = t; i < 100; i += 10)
          attackers[i]->Step();
      }
    });
  }
  // While the attack goes on the server's one thread has all of it to do. The person types on
  // and on, reading its page all the while as a browser does: every answer comes.
  std::size_t mostQueued = 0;
  int asked = 0;
  const auto until = std::chrono::steady_clock::now() + 6s;
  while (std::chrono::steady_clock::now() < until) {
    person.MustGetAnswer(kFloodedAnswerBound);
    ++asked;
    mostQueued = std::max(mostQueued, server.statistics().queuedBytes);
  }
  stop = true;
  for (auto& t : threads)
    t.join();
  std::size_t opened = 0, refused = 0, messages = 0;
  for (int i = 0; i < 100; ++i) {
    opened += attackers[i]->opened;
    messages += attackers[i]->messages;
    if (i >= 50)
      refused += attackers[i]->refused;
  }
  EXPECT_EQ(refused, [&] {
    std::size_t n = 0;
    for (int i = 50; i < 100; ++i)
      n += attackers[i]->opened;
    return n;
  }()) << "a socket without the key was opened";
  attackers.clear();
  // Once it is over, the server answers as quickly as ever.
  person.MustGetAnswer();
  const auto stats = server.statistics();
  server.Finish(kEnd);
  const auto lines = log.Lines();

  // The attack did reach the server: sockets opened again and again, inputs taken.
  EXPECT_GT(opened, 100u);
  EXPECT_GT(messages, 1000u);
  EXPECT_GT(program.takenCount(), static_cast<std::size_t>(asked));
  EXPECT_LE(stats.peakQueuedBytes, 4u * 1024 * 1024 + kMaxPageMessage);
  EXPECT_LE(mostQueued, 101u * (4u * 1024 * 1024 + kMaxPageMessage));
  EXPECT_LE(lines.size(), kLogBound) << Summary(lines);
  EXPECT_LT(PeakResidentKiB(), 2L * 1024 * 1024);
}

TEST(WebLoad, APageThatDoesNotReadWhileTheModelChangesOnAndOn) {
  CapturedLog log;
  const std::string key = NewToken();
  Server server(0, false, key);
  // The program changes 60 KiB of its model all the time.
  EchoProgram program(server, 0ms, 60 * 1024);
  Person person(server.port(), key);
  person.MustGetAnswer();
  PageSocket sleeper(4096);
  ASSERT_FALSE(sleeper.Open(server.port(), key, kAnswerBound));
  // Until the server gives the sleeper up, the person's page answers within the bound.
  std::size_t mostQueued = 0;
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (server.statistics().cut == 0 && std::chrono::steady_clock::now() < until) {
    person.MustGetAnswer();
    mostQueued = std::max(mostQueued, server.statistics().queuedBytes);
    std::this_thread::sleep_for(100ms);
  }
  const auto stats = server.statistics();
  EXPECT_EQ(stats.closedBehind, 1u);
  EXPECT_EQ(stats.cut, 1u);
  person.MustGetAnswer();
  server.Finish(kEnd);
  const auto lines = log.Lines();
  EXPECT_LE(stats.peakQueuedBytes, 4u * 1024 * 1024 + kMaxPageMessage);
  EXPECT_LE(mostQueued, 2u * (4u * 1024 * 1024 + kMaxPageMessage));
  EXPECT_LE(lines.size(), kLogBound) << Summary(lines);
}

// Reads a line from `fd` within `limit`; empty when none came.
std::string ReadLine(int fd, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::string line;
  char c = 0;
  while (c != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1 ||
        ::read(fd, &c, 1) != 1)
      return "";
    line += c;
  }
  return line;
}

// The server in a child process that may hold 64 descriptors; the connections come from here.
TEST(WebLoad, OutOfDescriptorsAcceptingWaitsAndThePersonGetsInAfterwards) {
  const rf::testing::TempDir dir;
  const std::string logPath = dir.path() + "/log";
  const std::string key = NewToken();
  int control[2], report[2];
  ASSERT_EQ(::pipe(control), 0);
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(control[1]);
    ::close(report[0]);
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(logFd, 2);
    ::close(logFd);
    const rlimit few{64, 64};
    ::setrlimit(RLIMIT_NOFILE, &few);
    {
      Server server(0, false, key);
      EchoProgram program(server);
      ::dprintf(report[1], "%u\n", server.port());
      char c;
      while (::read(control[0], &c, 1) > 0) {
      }
      server.Finish(kEnd);
      const auto s = server.statistics();
      ::dprintf(report[1], "%zu %zu %ld\n", s.acceptFailures, s.refusedConnections,
                PeakResidentKiB());
    }
    ::_exit(0);
  }
  ::close(control[0]);
  ::close(report[1]);
  const std::string portLine = ReadLine(report[0], 30000ms);
  ASSERT_FALSE(portLine.empty()) << dir.Read("log");
  const auto port = static_cast<std::uint16_t>(std::stoi(portLine));

  Person before(port, key);
  before.MustGetAnswer();
  boost::asio::io_context io;
  std::vector<boost::asio::ip::tcp::socket> held;
  for (int i = 0; i < 100; ++i) {
    held.emplace_back(io);
    held.back().connect({boost::asio::ip::make_address_v4("127.0.0.1"), port});
  }
  const auto exhausted = std::chrono::steady_clock::now();
  bool failed = false;
  while (!(failed = dir.Read("log").find("accept failed") != std::string::npos) &&
         std::chrono::steady_clock::now() - exhausted < 30s)
    std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(failed) << "the server did not run out of descriptors";
  // A page open before goes on answering while no new one can come in, for long enough that the
  // count of failed accepts below shows how often the server tries again.
  while (std::chrono::steady_clock::now() - exhausted < 4s) {
    before.MustGetAnswer();
    std::this_thread::sleep_for(50ms);
  }
  for (auto& s : held)
    s.close();
  const auto freed = std::chrono::steady_clock::now();
  Person after(port, key);
  after.MustGetAnswer();
  const double seconds = std::chrono::duration<double>(freed - exhausted).count();

  ::close(control[1]);
  const std::string statsLine = ReadLine(report[0], 30000ms);
  int status = 0;
  if (statsLine.empty())
    ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ::close(report[0]);
  ASSERT_FALSE(statsLine.empty()) << dir.Read("log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::size_t failures = 0, refused = 0;
  long peak = 0;
  std::istringstream(statsLine) >> failures >> refused >> peak;
  std::vector<std::string> lines;
  std::istringstream text(dir.Read("log"));
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  EXPECT_GE(failures, 1u);
  // Waiting twice as long after every failure up to a second: a handful in the first second,
  // then about one a second. Trying again at once would fail thousands of times.
  EXPECT_LE(failures, 10u + static_cast<std::size_t>(2 * seconds));
  EXPECT_LE(Kinds(lines)["accept failed"], 1 + static_cast<int>(seconds / 10) * 2 + 1);
  EXPECT_LE(lines.size(), 20u) << Summary(lines);
  EXPECT_LT(peak, 2L * 1024 * 1024);
}

}  // namespace
}  // namespace rf::gui::web
