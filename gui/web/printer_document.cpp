// The printer view's JSON. The pages are laid out by the store; here only texts are converted.
#include "gui/web/printer_document.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "common/cp437.h"
#include "gui/web/access.h"

namespace rf::gui::web {
namespace {

using nlohmann::json;

std::string LocalTime(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

std::string ControlText(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned char>(c));
    if (!text.empty())
      text += ' ';
    text += digits;
  }
  return text;
}

std::string PrinterPagesJson(const PrinterPagesSnapshot& snapshot) {
  json jobs = json::array();
  for (const PrinterJobSnapshot& job : snapshot.jobs) {
    json pages = json::array();
    for (const PrinterPage& page : job.pages)
      pages.push_back({{"lines", page.lines}, {"control", ControlText(page.control)}});
    jobs.push_back({{"id", job.id},
                    {"title", Cp437ToUtf8(job.title)},
                    {"began", LocalTime(job.began)},
                    {"running", job.running},
                    {"failed", job.failed},
                    {"cut", job.cut},
                    {"pageCount", job.pageCount},
                    {"from", job.firstPage},
                    {"pages", std::move(pages)}});
  }
  return json{{"rev", snapshot.revision}, {"jobs", std::move(jobs)}}.dump();
}

PrinterPagesQuestion PrinterPagesQuestionOf(std::string_view query) {
  PrinterPagesQuestion question;
  bool found = false;
  const std::string_view since = QueryValue(query, "seit", found);
  const auto [end, ec] = std::from_chars(since.data(), since.data() + since.size(), question.since);
  if (!found || ec != std::errc() || end != since.data() + since.size())
    question.since = 0;
  bool wait = false;
  question.wait = QueryValue(query, "warten", wait) == "1" && wait;
  return question;
}

std::string PrinterPagesAnswer(std::uint64_t since) {
  return PrinterPagesJson(ProcessPrinterPages().Since(since));
}

}  // namespace rf::gui::web
