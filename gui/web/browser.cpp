// Starts the person's browser detached from the program: xdg-open in a session of its own,
// its output going nowhere, reaped at once so that no zombie remains.
#include "gui/web/browser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace rf::gui::web {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0)
      return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A file only this user can read, holding a page that forwards to the address with the key.
std::string WriteForwardingPage(const std::string& url) {
  std::filesystem::path dir;
  if (Set("XDG_RUNTIME_DIR")) {
    dir = std::getenv("XDG_RUNTIME_DIR");
  } else {
    dir = std::filesystem::temp_directory_path();
  }
  std::string path = (dir / "rillenfix-XXXXXX.html").string();
  const int fd = ::mkstemps(path.data(), 5);  // mode 0600
  if (fd < 0)
    return "";
  const std::string page =
      "<!DOCTYPE html><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0;url=" + url +
      "\"><title>Rillenfix</title><a href=\"" + url + "\">Rillenfix öffnen</a>\n";
  const bool ok = WriteAll(fd, page);
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

}  // namespace

bool DesktopSessionPresent() {
  return (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) && !Set("CI");
}

std::string OpenBrowser(const std::string& url) {
  const std::string file = WriteForwardingPage(url);
  if (file.empty())
    return "";
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  const char* argv[] = {"xdg-open", file.c_str(), nullptr};
  const pid_t child = ::fork();
  if (child < 0) {
    ::unlink(file.c_str());
    return "";
  }
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
      }
      ::execvp(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return file;
}

}  // namespace rf::gui::web
