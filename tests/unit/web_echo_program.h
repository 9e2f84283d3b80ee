// Stands in for the program behind the web display's server in its tests: takes the pages'
// inputs one at a time as the program's polling does, spends `cost` on each, and keeps the
// texts typed into each control as its model. Each input goes to every page as a change that
// names it; a page that asks for the whole model gets every text. With `churn`, the program
// also changes that many bytes of a list of its own at every turn, as a search filling its
// hits does.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/web/server.h"

namespace rf::testing {

class EchoProgram {
 public:
  explicit EchoProgram(gui::web::Server& server,
                       std::chrono::milliseconds cost = std::chrono::milliseconds(0),
                       std::size_t churn = 0)
      : server_(server), cost_(cost), churn_(churn, 'c'), thread_([this] { Run(); }) {}
  ~EchoProgram() {
    stop_ = true;
    thread_.join();
  }
  EchoProgram(const EchoProgram&) = delete;
  EchoProgram& operator=(const EchoProgram&) = delete;

  // Every input taken so far, in the order taken.
  std::vector<gui::Input> taken() const {
    std::lock_guard lock(mutex_);
    return taken_;
  }
  std::size_t takenCount() const {
    std::lock_guard lock(mutex_);
    return taken_.size();
  }

  // Whether `message` from the server shows `text` (plain ASCII) in control `id`.
  static bool Shows(const std::string& message, int id, const std::string& text) {
    return message.find("\"" + std::to_string(id) + "\":\"" + text + "\"") != std::string::npos;
  }

 private:
  void Run() {
    while (!stop_) {
      gui::web::PageMessage message;
      // Never more than a few changes ahead of the server's thread, as the program's own work
      // between two changes keeps it.
      if (!churn_.empty() && delivered_ < server_.statistics().delivered + 8) {
        nlohmann::json j = {{"t", "delta"}, {"rev", ++revision_}, {"list", churn_}};
        server_.Deliver(j.dump(), std::nullopt);
        ++delivered_;
      }
      const auto wait =
          churn_.empty() ? std::chrono::milliseconds(20) : std::chrono::milliseconds(0);
      switch (server_.Wait(std::chrono::steady_clock::now() + wait, message)) {
        case gui::web::Server::Woken::kTimeout:
          break;
        case gui::web::Server::Woken::kFullWanted:
          if (server_.TakeFullWanted())
            server_.Deliver(std::nullopt, Model("full", texts_)), ++delivered_;
          break;
        case gui::web::Server::Woken::kMessage: {
          if (cost_.count() > 0)
            std::this_thread::sleep_for(cost_);
          const gui::Input& in = message.input;
          std::map<std::string, std::string> changed;
          if (in.kind == gui::Input::Kind::kType) {
            texts_[std::to_string(in.id)] = in.text;
            changed[std::to_string(in.id)] = in.text;
          }
          {
            std::lock_guard lock(mutex_);
            taken_.push_back(in);
          }
          std::optional<std::string> full;
          if (server_.TakeFullWanted())
            full = Model("full", texts_);
          server_.Deliver(Model("delta", changed), std::move(full));
          ++delivered_;
          break;
        }
      }
    }
  }

  std::string Model(const char* kind, const std::map<std::string, std::string>& texts) {
    nlohmann::json j = {{"t", kind}, {"rev", ++revision_}, {"texts", texts}};
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  gui::web::Server& server_;
  const std::chrono::milliseconds cost_;
  const std::string churn_;
  std::atomic<bool> stop_{false};
  std::map<std::string, std::string> texts_;
  long revision_ = 0;
  std::size_t delivered_ = 0;  // calls of Deliver
  mutable std::mutex mutex_;
  std::vector<gui::Input> taken_;
  std::thread thread_;
};

}  // namespace rf::testing
