// The print of a search result as the search result list's print button runs it, played through
// the headless display in this process: the criteria the search kept, the hits in hit order,
// the page questions and the closing notice, with the printer stream compared whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/printer_page_store.h"
#include "platform/clock.h"
#include "printing/search_print.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/printer_stream_support.h"
#include "tests/support/scoped_env.h"

namespace rf::acceptance {
namespace {

using printing::PrintSearchResult;

struct Criteria {
  std::string medium{}, title{}, artist{}, track{};  // as the search keeps them, upper-cased
};

Disc Numbered(int n, std::vector<std::string> tracks = {}) {
  const std::string k = std::to_string(n);
  return {.medium = "CD",
          .genre = "Pop",
          .artist = "Artist " + k,
          .title = "Title " + k,
          .tracks = std::move(tracks)};
}

std::vector<Disc> NumberedDiscs(int count) {
  std::vector<Disc> discs;
  for (int n = 1; n <= count; ++n)
    discs.push_back(Numbered(n));
  return discs;
}

struct Case {
  const char* name;
  Criteria criteria;
  std::vector<std::string> criteriaLines;  // as printed under "Suchbegriffe:"
  std::vector<Disc> hits;                  // in hit order
  std::string answers;                     // the page questions and the closing notice
  // The whole stream after the criteria block, for the page header's title and mode.
  std::function<void(PrinterStream&)> body;
  std::string lastTrace;  // "" when the job was stopped: no line of its end
};

class SearchPrintJob : public testing::InProcessApp {
 protected:
  SearchPrintJob() { env_.Set("LPT1", std::nullopt); }

  // The hits are written to the file in reverse, so that hit order is not record order.
  void Run(const Case& c) {
    StartDisplay(c.answers, "suchdruck.txt");
    app_.shell.applicationDirectory = RealDir();
    std::string file;
    for (auto hit = c.hits.rbegin(); hit != c.hits.rend(); ++hit)
      file += Bytes(Record(*hit));
    OpenDatabase("NEU.DB", file);
    search::State& search = app_.search;
    search.mediumCriterion = Utf8ToCp437(c.criteria.medium);
    search.titleCriterion = Utf8ToCp437(c.criteria.title);
    search.artistCriterion = Utf8ToCp437(c.criteria.artist);
    search.trackCriterion = Utf8ToCp437(c.criteria.track);
    search.hitCount = static_cast<int>(c.hits.size());
    for (int i = 1; i <= search.hitCount; ++i)
      app_.records.recordIndex[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(search.hitCount - i + 1);
    lastJobBefore_ = LastJob();
    dateBefore_ = platform::DateText();
    PrintSearchResult(app_);
    dateAfter_ = platform::DateText();
    ExpectScenarioPlayed();
  }

  // The printer view's newest job.
  static gui::PrinterJobSnapshot LastJob() {
    const auto jobs = gui::ProcessPrinterPages().Since(0).jobs;
    return jobs.empty() ? gui::PrinterJobSnapshot{} : jobs.back();
  }

  testing::ScopedEnv env_;
  gui::PrinterJobSnapshot lastJobBefore_;
  std::string dateBefore_, dateAfter_;
};

// The header and the criteria block of page 1 in `mode`, then the body of the case.
std::string ExpectedStream(const Case& c, const std::string& mode, const std::string& date) {
  PrinterStream s;
  s.PageHeader("\x1bM", 1, "SUCHERGEBNIS-LISTE VOM " + date, mode);
  s.LineEnd().Tab(8).Text("Suchbegriffe:").LineEnd().Tab(8).Text("-------------").LineEnd();
  for (const std::string& line : c.criteriaLines)
    s.Tab(8).Text(line).LineEnd();
  s.LineEnd();
  c.body(s);
  return s.bytes();
}

class SearchPrint : public SearchPrintJob, public ::testing::WithParamInterface<Case> {};

TEST_P(SearchPrint, PrintsTheCriteriaAndTheHits) {
  const Case& c = GetParam();
  Run(c);
  const std::string mode = c.criteria.track.empty() ? "IT" : "ALLE";
  EXPECT_TRUE(SameStreamOnEitherDate(
      [&c, &mode](const std::string& date) { return ExpectedStream(c, mode, date); }, dateBefore_,
      dateAfter_, dir_.Read(kSpoolFile)));
  EXPECT_EQ(app_.printJob.mode, mode);

  // The work file is there and empty, however the job ended.
  EXPECT_TRUE(dir_.Exists("SUCH.ERG"));
  EXPECT_EQ(dir_.Read("SUCH.ERG"), "");

  const std::vector<std::string> trace = Trace();
  if (c.lastTrace.empty()) {
    for (const std::string& line : trace)
      EXPECT_FALSE(line.ends_with(" fertig!")) << line;
  } else {
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), c.lastTrace);
  }

  // The printer view has the job under its title, ended, also after a stop.
  const gui::PrinterJobSnapshot job = LastJob();
  ASSERT_GT(job.id, lastJobBefore_.id);
  EXPECT_TRUE(job.title == "SUCHERGEBNIS-LISTE VOM " + dateBefore_ ||
              job.title == "SUCHERGEBNIS-LISTE VOM " + dateAfter_)
      << job.title;
  EXPECT_FALSE(job.running);
  EXPECT_FALSE(job.failed);
}

const Disc kAbba{.medium = "CD",
                 .genre = "Pop",
                 .artist = "Abba",
                 .title = "Gold",
                 .tracks = {"Waterloo", "SOS"}};
const Disc kCash{.medium = "LP", .genre = "Country", .artist = "Johnny Cash", .title = "Live"};

// Page 1 is full after 48 body lines: 16 hits of an entry and its rule (no tracks) fill it at
// the rule of the 16th, 24 hits of artist and title at the 24th entry.
INSTANTIATE_TEST_SUITE_P(
    Hits, SearchPrint,
    ::testing::Values(
        // A control byte that came into a criterion is printed as a blank; an empty criterion
        // has no line.
        Case{"WithoutATrackCriterion",
             {.medium = "CD", .artist = "AB\aBA"},
             {"Tonträger  : CD", "Interpret  : AB BA"},
             {kAbba, kCash},
             AnswerPageQuestion(1, true) + kPrintFinished,
             [](PrinterStream& s) { s.Entry(1, kAbba).Entry(2, kCash); },
             "Dialog: TITEL DRUCKEN fertig!"},
        Case{"WithATrackCriterion",
             {.title = "GOLD", .track = "WATERLOO"},
             {"Titel      : GOLD", "Einzeltitel: WATERLOO"},
             {kAbba, kCash},
             AnswerPageQuestion(1, true) + kPrintFinished,
             [](PrinterStream& s) {
               s.Entry(1, kAbba).EntryRule();
               s.Track(20, 1, "Waterloo").Track(54, 2, "SOS").LineEnd().TrackBlockEnd();
               s.Entry(2, kCash).EntryRule();
             },
             "Dialog: EINZELTITEL-DRUCK fertig!"},
        Case{"NoHits",
             {.artist = "NIEMAND"},
             {"Interpret  : NIEMAND"},
             {},
             AnswerPageQuestion(1, true) + kPrintFinished,
             [](PrinterStream&) {},
             "Dialog: SUCHERGEBNIS DRUCKEN fertig!"},
        Case{"NoAfterAnEntryRule",
             {.track = "TRACK"},
             {"Einzeltitel: TRACK"},
             NumberedDiscs(17),
             AnswerPageQuestion(1, true) + AnswerPageQuestion(2, false),
             [](PrinterStream& s) {
               for (int n = 1; n <= 16; ++n)
                 s.Entry(n, Numbered(n)).EntryRule();
               s.PageFooter(2);
             },
             ""},
        Case{"NoAfterAnEntry",
             {.medium = "CD"},
             {"Tonträger  : CD"},
             NumberedDiscs(25),
             AnswerPageQuestion(1, true) + AnswerPageQuestion(2, false),
             [](PrinterStream& s) {
               for (int n = 1; n <= 24; ++n)
                 s.Entry(n, Numbered(n));
               s.PageFooter(2);
             },
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The question for page 1 comes before any byte: No leaves the port unopened and shows no
// closing notice; the work file was already made.
TEST_F(SearchPrintJob, NoAtTheFirstPageQuestionPrintsNothingAtAll) {
  Run(Case{"", {.artist = "ABBA"}, {}, {kAbba}, AnswerPageQuestion(1, false), nullptr, ""});
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
  EXPECT_TRUE(dir_.Exists("SUCH.ERG"));
  for (const std::string& line : Trace())
    EXPECT_FALSE(line.ends_with(" fertig!")) << line;
  EXPECT_EQ(LastJob().id, lastJobBefore_.id);
}

}  // namespace
}  // namespace rf::acceptance
