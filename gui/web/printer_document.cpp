// The printer view's JSON. The pages are laid out by the store; here only texts are converted.
#include "gui/web/printer_document.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "common/cp437.h"
#include "gui/web/access.h"

namespace rf::gui::web {
namespace {

using nlohmann::json;

// Turns a snapshot of the printer page store into the JSON text that the view polls.
// PrinterPagesAnswer reads the revision from the query, fetches the jobs changed since then, and
// hands them to PrinterPagesJson, which formats times in local time and control bytes as decimal
// numbers.
std::string LocalTime(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

// A laid-out line holds printable characters only, so most need no escape; anything else is
// left to the library.
void AppendJsonString(std::string& out, std::string_view utf8) {
  const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
  });
  if (!plain) {
    out += json(utf8).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += '"';
  out.append(utf8);
  out += '"';
}

}  // namespace

std::string ControlText(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    char digits[5];
    // The cast keeps bytes above 127 positive: 0xE1 gives "225", where a signed char would print a
    // huge number.
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned char>(c));
    if (!text.empty())
      text += ' ';
    text += digits;
  }
  return text;
}

std::string PrinterPagesJson(const PrinterPagesSnapshot& snapshot) {
  // The pages are most of the answer (megabytes for a long job), so they are written straight
  // into it; the rest goes through the JSON library.
  std::string out = "{\"rev\":" + std::to_string(snapshot.revision) + ",\"jobs\":[";
  for (const PrinterJobSnapshot& job : snapshot.jobs) {
    if (out.back() != '[')
      out += ',';
    std::string head = json{
        {"id", job.id},
        {"title", Cp437ToUtf8(job.title)},
        {"began", LocalTime(job.began)},
        {"running", job.running},
        {"failed", job.failed},
        {"cut", job.cut},
        {"pageCount", job.pageCount},
        {"from",
         job.firstPage}}.dump();
    head.back() = ',';
    if (snapshot.windowed)
      head += "\"first\":" + std::to_string(job.pagesFrom) + ',';
    out += head;
    out += "\"pages\":[";
    for (const PrinterPage& page : job.pages) {
      if (out.back() != '[')
        out += ',';
      out += "{\"lines\":[";
      for (const std::string& line : page.lines) {
        if (out.back() != '[')
          out += ',';
        AppendJsonString(out, line);
      }
      out += "],\"control\":";
      AppendJsonString(out, ControlText(page.control));
      out += '}';
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

namespace {

// The query's number `name`; nothing when it is absent or not a number.
template <typename Number>
std::optional<Number> QueryNumber(std::string_view query, std::string_view name) {
  bool found = false;
  const std::string_view text = QueryValue(query, name, found);
  Number n{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (!found || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return n;
}

}  // namespace

PrinterPagesQuestion PrinterPagesQuestionOf(std::string_view query) {
  PrinterPagesQuestion question;
  question.since = QueryNumber<std::uint64_t>(query, "seit").value_or(0);
  bool wait = false;
  question.wait = QueryValue(query, "warten", wait) == "1" && wait;
  if (const auto job = QueryNumber<std::uint64_t>(query, "auftrag")) {
    question.window = PrinterPageWindow{*job, QueryNumber<int>(query, "von").value_or(0),
                                        QueryNumber<int>(query, "bis").value_or(0)};
  }
  return question;
}

std::string PrinterPagesAnswer(const PrinterPagesQuestion& question) {
  return PrinterPagesJson(ProcessPrinterPages().Since(question.since, question.window));
}

}  // namespace rf::gui::web
