// The web display: the GUI service's view for people, a page in their browser. The model stays
// on the application's thread; the server thread only carries strings and inputs.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "gui/display.h"
#include "gui/web/access.h"
#include "gui/web/browser.h"
#include "gui/web/protocol.h"
#include "gui/web/server.h"

namespace rf::gui {
namespace {

// Shows the model in a browser page and hands the page's inputs back to the caller. Publish and
// NextInput both run through Send, which turns the model into strings for the server; NextInput
// also serves pages that ask for the whole model while it waits. Shutdown sends the end message,
// after which only the forwarding page is left to clean up.
constexpr std::uint16_t kDefaultPort = 8437;

// RFWIN_PORT, or nullopt for the default port.
std::optional<std::uint16_t> PortSetting() {
  const char* v = std::getenv("RFWIN_PORT");
  if (v == nullptr || *v == '\0')
    return std::nullopt;
  const std::string_view text(v);
  unsigned port = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be the number: "80a" stops before its end, "-1" does not parse as
  // unsigned, and "70000" parses but exceeds 65535.
  if (ec != std::errc() || end != text.data() + text.size() || port > 65535) {
    throw std::runtime_error("RFWIN_PORT=" + std::string(text) +
                             ": not a port number (0 to 65535, 0 = any free port)");
  }
  return static_cast<std::uint16_t>(port);
}

class WebDisplay : public Display {
 public:
  WebDisplay(std::uint16_t port, bool free_port_if_taken)
      : token_(web::NewToken()), server_(port, free_port_if_taken, token_) {
    // The port is asked of the server, since 0 or a taken port ends up as another one. A browser
    // keeps the part after "#" to itself, so the key is not in the page request.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(server_.port()) + "/#key=" + token_;
    std::cerr << "GUI service: " << url << std::endl;
    if (web::DesktopSessionPresent())
      forwardingPage_ = web::OpenBrowser(url);
  }

  ~WebDisplay() override { RemoveForwardingPage(); }

  // The service publishes when the program is about to wait for input, so whatever the pages
  // sent before has been answered by now.
  void Publish(const Model& model) override {
    Send(model);
    server_.Answered();
  }

  std::optional<Input> NextInput(const Model& model, std::chrono::milliseconds wait) override {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      web::PageMessage message;
      switch (server_.Wait(deadline, message)) {
        case web::Server::Woken::kTimeout:
          return std::nullopt;
        case web::Server::Woken::kFullWanted:
          Send(model);
          continue;
        case web::Server::Woken::kMessage:
          if (message.kind == web::PageMessage::Kind::kLines) {
            Answer(model, message);
            continue;
          }
          if (auto why = model.Check(message.input)) {
            server_.Log("dropped an input the model refuses: " + *why);
            continue;
          }
          return message.input;
      }
    }
  }

  // The page that sent the input the program answers with the document, since only a page
  // that was just used may open a tab.
  void ShowDocument(std::string_view path) override {
    server_.Reply(web::OpenDocumentMessage(path));
  }

  void Shutdown(int status) override {
    server_.Finish(web::EndMessage(status));
    RemoveForwardingPage();
  }

 private:
  void Send(const Model& model) {
    auto delta = publisher_.Delta(model);
    std::optional<std::string> full;
    if (server_.TakeFullWanted())
      full = publisher_.Full(model);
    if (delta || full)
      server_.Deliver(std::move(delta), std::move(full));
  }
  // Lines the page asks for as the person scrolls: read from the model as it is, after the
  // changes that brought it there, so the page applies them to the revision they are of.
  void Answer(const Model& model, const web::PageMessage& message) {
    Send(model);
    auto lines =
        web::LinesMessage(model, message.input.window, message.input.id, message.from, message.to);
    if (!lines) {
      server_.Log("dropped a request for lines of no list: window " +
                  std::to_string(message.input.window) + " id " + std::to_string(message.input.id));
      return;
    }
    server_.Reply(std::move(*lines));
  }
  void RemoveForwardingPage() {
    if (!forwardingPage_.empty())
      ::unlink(forwardingPage_.c_str());
    forwardingPage_.clear();
  }

  // Declared before server_, whose construction copies it.
  std::string token_;
  web::Server server_;
  web::ModelPublisher publisher_;
  std::string forwardingPage_;
};

}  // namespace

std::unique_ptr<Display> MakeWebDisplay() {
  // Unset and RFWIN_PORT=8437 differ: only the first may move to a free port.
  const auto setting = PortSetting();
  // A second program on the default port gets a free one; a port the person chose is kept.
  return std::make_unique<WebDisplay>(setting.value_or(kDefaultPort), !setting.has_value());
}

}  // namespace rf::gui
