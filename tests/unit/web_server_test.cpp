// The web display's listening: the port setting, a taken port, and the one address line.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "gui/display.h"
#include "gui/web/server.h"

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
    testing::internal::CaptureStderr();
    try {
      auto d = MakeWebDisplay();
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(c.error, nullptr);
      // One line: the address with this start's token.
      EXPECT_TRUE(std::regex_match(
          err,
          std::regex("GUI service: http://127\\.0\\.0\\.1:[1-9][0-9]*/\\?token=[0-9a-f]{32}\n")))
          << err;
      d->Shutdown(0);
    } catch (const std::runtime_error& e) {
      testing::internal::GetCapturedStderr();
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.error);
    }
  }
  ::unsetenv("RFWIN_PORT");
  if (display)
    ::setenv("DISPLAY", display, 1);
}

}  // namespace
}  // namespace rf::gui::web
