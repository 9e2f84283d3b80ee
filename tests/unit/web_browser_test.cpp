// Opening the person's browser: only in a desktop session outside CI, through xdg-open on a
// private forwarding file, so that the key never shows on a command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "gui/web/browser.h"
#include "tests/support/temp_dir.h"

namespace rf::gui::web {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts them back afterwards.
class Env {
 public:
  // Setting a null value removes the variable, so that a case can tell an absent variable from an
  // empty one.
  void Set(const char* name, const char* value) {
    // The first Set of a name keeps the value from before the test. A later Set of the same name
    // must not overwrite it, or the destructor would put back a value the test had set itself.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The old value is copied into a string because the pointer from getenv may not survive the
      // setenv below. nullopt records that the variable was not set at all.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Env() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

struct SessionCase {
  const char* display;
  const char* wayland;
  const char* ci;
  bool desktop;
};

TEST(WebBrowser, OpensOnlyInADesktopSessionOutsideCi) {
  // An empty variable counts as an absent one on both sides: two empty displays give no desktop,
  // and an empty CI does not forbid opening.
  const SessionCase cases[] = {
      {":0", nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, true},
      {":0", "wayland-0", nullptr, true}, {nullptr, nullptr, nullptr, false},
      {"", "", nullptr, false},           {":0", nullptr, "true", false},
      {nullptr, "wayland-0", "1", false}, {":0", nullptr, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                 " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)") +
                 " CI=" + (c.ci ? c.ci : "(unset)"));
    // Made anew for each case, so its destructor restores the environment before the next case
    // sets its own.
    Env env;
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", c.wayland);
    env.Set("CI", c.ci);
    EXPECT_EQ(DesktopSessionPresent(), c.desktop);
  }
}

TEST(WebBrowser, XdgOpenGetsAPrivateFileThatForwardsToTheAddress) {
  const testing::TempDir temp;
  const fs::path dir = temp.path();
  const fs::path log = dir / "argument";
  // A stand-in xdg-open that records what it was given.
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes to a temporary name and then renames it, so the log exists only once it is
    // complete and the wait below cannot read half an argument.
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << log.string() << ".tmp'\nmv '" << log.string()
           << ".tmp' '" << log.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  Env env;
  env.Set("PATH", (dir.string() + ":" + std::getenv("PATH")).c_str());
  env.Set("XDG_RUNTIME_DIR", dir.c_str());

  const std::string url = "http://127.0.0.1:8437/#key=0123456789abcdef0123456789abcdef";
  const std::string file = OpenBrowser(url);
  ASSERT_FALSE(file.empty());
  // The script runs as a process of its own and may finish after OpenBrowser returns, so this
  // waits up to 500 times 10 ms, about 5 s.
  for (int i = 0; i < 500 && !fs::exists(log); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(fs::exists(log)) << "xdg-open was not started";
  const std::string argument = testing::ReadBytes(log);
  EXPECT_EQ(argument, file);
  EXPECT_EQ(argument.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(fs::path(file).parent_path(), dir);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string page = testing::ReadBytes(file);
  EXPECT_NE(page.find("content=\"0;url=" + url + "\""), std::string::npos) << page;
}

}  // namespace
}  // namespace rf::gui::web
