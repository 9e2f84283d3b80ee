// Printing the collection as a person does it once the list options and the start record are
// chosen: the five lists, their pages and page questions, the entries of the three list kinds
// and their track blocks, played through the headless display in this process. Every printer
// stream is compared whole with the one expected on paper.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "printing/channel.h"
#include "printing/entries.h"
#include "printing/grouped_lists.h"
#include "printing/page_layout.h"
#include "rfwin/app.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/printer_stream_support.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/disk_faults.h"
#include "tests/support/failure_of.h"
#include "tests/support/scoped_env.h"

namespace rf::acceptance {
namespace {

using printing::CheckPageBreak;
using printing::PrintGroupedList;
using printing::PrintTitleEntry;
using printing::PrintTrackBlock;

// The date is fixed text, so these streams do not depend on the day the test runs.
const std::string kTitle = "PLATTEN-LISTE INTERPRET/TITEL VOM: 03-15-1996";
// The sequence expected in a page header when no printer was chosen beforehand.
const std::string kEscM = "\x1bM";

const Disc kAbba{
    .medium = "CD", .genre = "Pop", .artist = "Abba", .title = "Gold", .label = "Polar"};
// Shares the label EMI with kBeatles but not the medium, so a list by label gets one label with
// two inner groups.
const Disc kQueen{
    .medium = "CD", .genre = "Rock", .artist = "Queen", .title = "Innuendo", .label = "EMI"};
const Disc kZappa{.medium = "CD",
                  .genre = "Rock",
                  .artist = "Zappa",
                  .title = "Joe's Garage",
                  .label = "Zappa Records"};
const Disc kBeatles{
    .medium = "LP", .genre = "Rock", .artist = "Beatles", .title = "Abbey Road", .label = "EMI"};
const Disc kKraftwerk{
    .medium = "LP", .genre = "Pop", .artist = "Kraftwerk", .title = "Autobahn", .label = "Philips"};
// Three CDs and two LPs, in no order of any list.
const std::string kCollection = File({kKraftwerk, kZappa, kAbba, kBeatles, kQueen});

// Media fill ten columns and genres fifteen in headers and counts. Labels are passed to the same
// helpers without padding.
std::string Medium(std::string_view medium) {
  return Padded(medium, 10);
}
std::string Genre(std::string_view genre) {
  return Padded(genre, 15);
}

// Carrier n; every list sorts these carriers by their numbers.
Disc NumberedDisc(int n) {
  // Leading zeros make text order and number order agree: A00002 comes before A00010, where "A2"
  // would come after "A10". The number may have at most five digits, or the unsigned subtraction
  // in the next line wraps around.
  std::string k = std::to_string(n);
  k.insert(0, 5 - k.size(), '0');
  return {.medium = "CD", .genre = "Pop", .artist = "A" + k, .title = "T" + k};
}
// Carriers 1 to count, without tracks.
std::string Numbered(int count) {
  std::string file;
  // A full database has 32,767 records of fixed length, so the space is reserved once instead of
  // growing with each append.
  file.reserve(static_cast<std::size_t>(count) * kRecordLength);
  for (int n = 1; n <= count; ++n)
    file += Bytes(Record(NumberedDisc(n)));
  return file;
}

// The one-level list's group header, and the count with the double rule that ends a group.
void GroupHeader(PrinterStream& s, std::string_view caption, std::string_view key) {
  // Takes three of a page's 48 body lines: an empty one, the caption and another empty one. The
  // page break tests count on that.
  s.LineEnd().Tab(8).Text(std::string(caption) + std::string(key)).LineEnds(2);
}
void GroupCount(PrinterStream& s, std::string_view key, int count) {
  s.LineEnd().Tab(8).Text("Anzahl " + std::string(key) + " : " + NumberText(count)).LineEnd();
  s.Tab(8).Text(Repeat("═", 80)).LineEnd();
}

// The two-level lists' headers and the inner group's count with its rule.
void OuterHeader(PrinterStream& s, std::string_view caption, std::string_view key) {
  // Ends with a single line end because the inner header follows directly below; the empty line
  // comes after that one.
  s.LineEnd().Tab(8).Text(std::string(caption) + std::string(key)).LineEnd();
}
void InnerHeader(PrinterStream& s, std::string_view caption, std::string_view key) {
  s.Tab(8).Text(std::string(caption) + std::string(key)).LineEnds(2);
}
void InnerCount(PrinterStream& s, std::string_view inner, std::string_view outer, int count) {
  // Names the inner key first and the outer one second, the reverse of the order in which the
  // headers appear.
  s.LineEnd().Tab(8);
  s.Text("Anzahl " + std::string(inner) + " - " + std::string(outer) + " : " + NumberText(count));
  s.LineEnd().Tab(8).Text(Repeat("─", 80)).LineEnds(2);
}

// The closing box of the grouped lists with the total, and its form feed.
void TotalBox(PrinterStream& s, std::string_view rule, int total) {
  // The rule character belongs to the list: "─" for STANDARD and GRUPPE1, "-" for GRUPPE2 and
  // GRUPPE3. The right edge stands at column 89, which is the start column 8 plus the corner and
  // 80 rule characters.
  s.LineEnd().Tab(8).Text("┌" + Repeat(rule, 80) + "┐").LineEnd();
  s.Tab(8).Text("│Anzahl Tonträger gesamt: " + NumberText(total)).Tab(89).Text("│").LineEnd();
  s.Tab(8).Text("└" + Repeat(rule, 80) + "┘").LineEnd().FormFeed();
}

// The closing box of the list by artist with the number of carriers in five places, without a
// form feed.
void ArtistListBox(PrinterStream& s, int count) {
  // The top rule is made of "-" and the bottom one of "─"; the comparison is by bytes, so the two
  // must not be made alike. The count is right-aligned: 5 is printed behind four blanks, and 32767
  // fills the field.
  s.LineEnd().Tab(8).Text("┌" + Repeat("-", 80) + "┐").LineEnd();
  s.Tab(8).Text("│Anzahl: " + RightAligned(count, 5)).Tab(89).Text("│").LineEnd();
  s.Tab(8).Text("└" + Repeat("─", 80) + "┘").LineEnd();
}

class Printing : public testing::InProcessApp {
 protected:
  // With LPT1 unset the output goes to the spool file in the temporary directory, not to a target
  // named in the caller's environment.
  Printing() { env_.Set("LPT1", std::nullopt); }

  // The display playing `scenario`; LISTE.DB holds `file`; LPT1 writes into the directory.
  void Start(const std::string& scenario, const std::string& file) {
    StartDisplay(scenario, "print.txt");
    app_.shell.applicationDirectory = RealDir();
    OpenDatabase("LISTE.DB", file);
  }

  // The list as the list options start it once the first page's question is answered.
  void PrintList(const std::string& grouping, const std::string& mode, int startPosition = 0) {
    // Sets the job fields that the list options would have filled in. The sort mode is left out on
    // purpose: the list picks it from the grouping, and several tests check which one it picked.
    // Start position 0 begins at the first carrier.
    printing::PrintJob& job = app_.printJob;
    job.grouping = grouping;
    job.mode = mode;
    job.title = kTitle;
    job.startPosition = startPosition;
    job.aborted = false;
    job.pageNumber = 1;
    job.lineCount = 0;
    PrintGroupedList(app_);
    // Checked right after the list, so a missing question or closing notice is reported before the
    // stream is compared.
    ExpectScenarioPlayed();
  }

  // What the job sent: a job that a test prints entry by entry is ended first, since the
  // channel writes a job's bytes in pieces.
  std::string Printed() {
    printing::EndPrintOutput(app_);
    return dir_.Read(kSpoolFile);
  }

  testing::ScopedEnv env_;
};

TEST_F(Printing, TheListByMediumCountsEachMediumAndAllCarriers) {
  Start(kPrintFinished, kCollection);
  dir_.Write("LISTE.GRP", "from before");
  PrintList("STANDARD", "IT");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  GroupHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(1, kAbba).Entry(2, kQueen).Entry(3, kZappa);
  GroupCount(s, Medium("CD"), 3);
  GroupHeader(s, "Tonträger: ", Medium("LP"));
  s.Entry(4, kBeatles).Entry(5, kKraftwerk);
  GroupCount(s, Medium("LP"), 2);
  TotalBox(s, "─", 5);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  // The work file is made empty; nothing goes into it.
  EXPECT_TRUE(dir_.Exists("LISTE.GRP"));
  EXPECT_EQ(dir_.Read("LISTE.GRP"), "");
  EXPECT_EQ(Trace().back(), "TITEL DRUCKEN Fertig!");
  // Pages printed before a printer was chosen set ESC "M", which stays.
  EXPECT_EQ(app_.lpt1.Drucksequenz, kEscM);
  EXPECT_EQ(app_.records.sortMode, "NORMAL");
}

TEST_F(Printing, AStartInTheMiddleOfAGroupHeadsItAndCountsOnlyThePrintedCarriers) {
  Start(kPrintFinished, kCollection);
  // Position 2 is the second carrier of the sorted list, Queen, in the middle of the CDs.
  PrintList("STANDARD", "IT", 2);

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  GroupHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(2, kQueen).Entry(3, kZappa);
  // Abba is skipped, so the CDs count 2 and the total is 4, while the entries keep the numbers 2
  // to 5 they have in the whole list.
  GroupCount(s, Medium("CD"), 2);
  GroupHeader(s, "Tonträger: ", Medium("LP"));
  s.Entry(4, kBeatles).Entry(5, kKraftwerk);
  GroupCount(s, Medium("LP"), 2);
  TotalBox(s, "─", 4);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
}

// Page 1 of the list by genre: the genre Pop with one CD and one LP.
PrinterStream GenrePagePop() {
  // Shared by the test that goes on to page 2 and the one that stops there, because both must have
  // printed the same bytes when the question appears. The footer already carries the number of the
  // next page.
  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  OuterHeader(s, "Musikart: ", Genre("Pop"));
  InnerHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(1, kAbba);
  InnerCount(s, Medium("CD"), Genre("Pop"), 1);
  InnerHeader(s, "Tonträger: ", Medium("LP"));
  s.Entry(2, kKraftwerk);
  InnerCount(s, Medium("LP"), Genre("Pop"), 1);
  GroupCount(s, Genre("Pop"), 2);
  // The next genre's page, numbered in the footer and named in the question.
  s.PageFooter(2);
  return s;
}

// The genre Rock of the list by genre, its two CDs and its LP numbered from 3.
void GenreRock(PrinterStream& s) {
  OuterHeader(s, "Musikart: ", Genre("Rock"));
  InnerHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(3, kQueen).Entry(4, kZappa);
  InnerCount(s, Medium("CD"), Genre("Rock"), 2);
  InnerHeader(s, "Tonträger: ", Medium("LP"));
  s.Entry(5, kBeatles);
  InnerCount(s, Medium("LP"), Genre("Rock"), 1);
  GroupCount(s, Genre("Rock"), 3);
}

TEST_F(Printing, EveryGenreAfterTheFirstStartsAPageOfItsOwn) {
  Start(AnswerPageQuestion(2, true, "Musikart <Rock>") + kPrintFinished, kCollection);
  PrintList("GRUPPE1", "IT");

  PrinterStream s = GenrePagePop();
  s.PageHeader(kEscM, 2, kTitle, "IT");
  GenreRock(s);
  TotalBox(s, "─", 5);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_EQ(app_.printJob.pageNumber, 2);
}

struct GenreStartCase {
  const char* name;
  int start;
  std::string scenario;
  std::function<void(PrinterStream&)> list;  // after the first page header
};

void PrintTo(const GenreStartCase& c, std::ostream* os) {
  *os << c.name;
}

class GenreListStart : public Printing, public ::testing::WithParamInterface<GenreStartCase> {};

// The list by genre starts at the chosen line: the genres before it are not printed, a genre
// begun in its middle is headed by that carrier's genre and medium, and the counts hold only the
// carriers printed.
TEST_P(GenreListStart, StartsAtTheChosenCarrier) {
  const GenreStartCase& c = GetParam();
  Start(c.scenario, kCollection);
  PrintList("GRUPPE1", "IT", c.start);

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  c.list(s);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
}

INSTANTIATE_TEST_SUITE_P(
    FromALaterLine, GenreListStart,
    ::testing::Values(
        // The last genre alone: no page question, the notice that the list is printed.
        GenreStartCase{"AtTheFirstCarrierOfTheLastGenre", 3, kPrintFinished,
                       [](PrinterStream& s) {
                         GenreRock(s);
                         TotalBox(s, "─", 3);
                       }},
        GenreStartCase{"InTheMiddleOfTheFirstGenre", 2,
                       AnswerPageQuestion(2, true, "Musikart <Rock>") + kPrintFinished,
                       [](PrinterStream& s) {
                         OuterHeader(s, "Musikart: ", Genre("Pop"));
                         InnerHeader(s, "Tonträger: ", Medium("LP"));
                         s.Entry(2, kKraftwerk);
                         InnerCount(s, Medium("LP"), Genre("Pop"), 1);
                         GroupCount(s, Genre("Pop"), 1);
                         s.PageFooter(2);
                         s.PageHeader(kEscM, 2, kTitle, "IT");
                         GenreRock(s);
                         TotalBox(s, "─", 4);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, NoAtTheGroupChangeEndsTheListAfterTheFooterAndStillSaysItIsDone) {
  Start(AnswerPageQuestion(2, false, "Musikart <Rock>") + kPrintFinished, kCollection);
  PrintList("GRUPPE1", "IT");
  EXPECT_TRUE(SameStream(GenrePagePop().bytes(), Printed()));
  EXPECT_TRUE(app_.printJob.aborted);
  // The Arbeitssatz holds the carrier the question named.
  EXPECT_EQ(app_.buffers.Arbeitssatz, Record(kQueen));
}

// The channel writes a job in pieces, yet a failing printer shows where a person would see it:
// at the job's first byte, before the page question of the page it could not print (so page 1
// is on the target when page 2's question is asked), or at the job's end, before the notice
// that it is done. The target keeps what it took.
struct FailingTargetCase {
  const char* name;
  int failingWrite;      // the write to LPT1.PRN that fails, from 1
  std::string scenario;  // the questions asked before the failure
  bool keepsPageOne;     // the target holds all of page 1, else only the job's first bytes
  Disc work;             // the carrier the job stood at, left in the Arbeitssatz
};

void PrintTo(const FailingTargetCase& c, std::ostream* os) {
  *os << c.name;
}

class FailingTarget : public Printing, public ::testing::WithParamInterface<FailingTargetCase> {};

TEST_P(FailingTarget, ShowsItsFailureNoLaterThanThePagesQuestion) {
  const FailingTargetCase& c = GetParam();
  Start(c.scenario, kCollection);
  testing::DiskFaults faults;
  faults.Arm({{.call = testing::Call::kWrite,
               .nth = c.failingWrite,
               .name = std::string(kSpoolFile),
               .error = ENOSPC}});
  const platform::Failure failure = testing::FailureOf([&] { PrintList("GRUPPE1", "IT"); });
  EXPECT_EQ(failure.kind(), platform::FailureKind::kOutOfPaper);
  EXPECT_EQ(faults.Injected(), 1);
  printing::AbandonPrintOutput(app_);
  const std::string printed = dir_.Read(kSpoolFile);
  const std::string page1 = GenrePagePop().bytes();
  if (c.keepsPageOne) {
    EXPECT_TRUE(SameStream(page1, printed));
  } else {
    EXPECT_LT(printed.size(), page1.size());
    EXPECT_TRUE(page1.starts_with(printed)) << printed;
  }
  EXPECT_EQ(app_.buffers.Arbeitssatz, Record(c.work));
}

INSTANTIATE_TEST_SUITE_P(
    AtAnyWrite, FailingTarget,
    ::testing::Values(FailingTargetCase{"AtTheFirstByte", 1, "", false, kAbba},
                      FailingTargetCase{"BeforeTheSecondPagesQuestion", 2, "", false, kQueen},
                      FailingTargetCase{"AtTheJobsEnd", 3,
                                        AnswerPageQuestion(2, true, "Musikart <Rock>"), true,
                                        kBeatles}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelListCase {
  const char* grouping;
  const char* question;  // the page question of the group change
  // Each function writes the body of one page. The first one also writes the footer, since its
  // form differs between the two lists; the page headers are added by the test.
  std::function<void(PrinterStream&)> page1, page2;
};

// GoogleTest finds this overload by argument type and shows a failing parameter by its grouping; a
// struct without a printer would appear as raw bytes.
void PrintTo(const LabelListCase& c, std::ostream* os) {
  *os << c.grouping;
}

class LabelLists : public Printing, public ::testing::WithParamInterface<LabelListCase> {};

// Both start at the first carrier of their order although the fourth line was chosen.
TEST_P(LabelLists, StartAtTheFirstCarrierWhateverWasChosen) {
  const LabelListCase& c = GetParam();
  // With these three carriers both lists change their outer group exactly once, before the third
  // carrier, so one question is enough. By label the order is Queen, Beatles, Abba; by medium and
  // label it is Queen, Abba, Beatles.
  Start(AnswerPageQuestion(2, true, c.question) + kPrintFinished, File({kBeatles, kAbba, kQueen}));
  PrintList(c.grouping, "IT", 3);

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  c.page1(s);
  s.PageHeader(kEscM, 2, kTitle, "IT");
  c.page2(s);
  TotalBox(s, "-", 3);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
}

INSTANTIATE_TEST_SUITE_P(
    ByLabelAndByMediumAndLabel, LabelLists,
    ::testing::Values(LabelListCase{"GRUPPE2", "Label <Polar>",
                                    [](PrinterStream& s) {
                                      // The label is the outer group here and the medium the inner
                                      // one. The outer count of 2 is the sum of the two inner
                                      // counts.
                                      OuterHeader(s, "Label: ", "EMI");
                                      InnerHeader(s, "Tonträger: ", Medium("CD"));
                                      s.Entry(1, kQueen);
                                      InnerCount(s, Medium("CD"), "EMI", 1);
                                      InnerHeader(s, "Tonträger: ", Medium("LP"));
                                      s.Entry(2, kBeatles);
                                      InnerCount(s, Medium("LP"), "EMI", 1);
                                      GroupCount(s, "EMI", 2);
                                      s.PageFooter(2);
                                    },
                                    [](PrinterStream& s) {
                                      OuterHeader(s, "Label: ", "Polar");
                                      InnerHeader(s, "Tonträger: ", Medium("CD"));
                                      s.Entry(3, kAbba);
                                      InnerCount(s, Medium("CD"), "Polar", 1);
                                      GroupCount(s, "Polar", 1);
                                    }},
                      LabelListCase{"GRUPPE3", "Tonträger <LP>",
                                    [](PrinterStream& s) {
                                      // Outer and inner change places: the medium heads the page,
                                      // and EMI returns under LP on page 2 as a group of its own.
                                      OuterHeader(s, "Tonträger: ", Medium("CD"));
                                      InnerHeader(s, "Label: ", "EMI");
                                      s.Entry(1, kQueen);
                                      InnerCount(s, "EMI", Medium("CD"), 1);
                                      InnerHeader(s, "Label: ", "Polar");
                                      s.Entry(2, kAbba);
                                      InnerCount(s, "Polar", Medium("CD"), 1);
                                      GroupCount(s, Medium("CD"), 2);
                                      // This list words its footer differently from the others,
                                      // hence the explicit text.
                                      s.PageFooter(2, "Seite: -");
                                    },
                                    [](PrinterStream& s) {
                                      OuterHeader(s, "Tonträger: ", Medium("LP"));
                                      InnerHeader(s, "Label: ", "EMI");
                                      s.Entry(3, kBeatles);
                                      InnerCount(s, "EMI", Medium("LP"), 1);
                                      GroupCount(s, Medium("LP"), 1);
                                    }}),
    [](const auto& info) { return std::string(info.param.grouping); });

TEST_F(Printing, LabelsThatDifferOnlyInCaseAreOneGroupSpeltAsItsFirstCarrier) {
  Disc abba = kAbba, queen = kQueen, beatles = kBeatles;
  abba.label = "emi";
  queen.label = "EMI";
  beatles.label = "Emi";
  // Folded to capitals, the labels are equal, so medium and artist decide: Abba, Queen, Beatles.
  // Abba's "emi" is then used in the headers and counts of the whole group. The scenario holds no
  // page question, so a group change between the spellings would fail the test.
  Start(kPrintFinished, File({beatles, queen, abba}));
  PrintList("GRUPPE2", "IT");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  OuterHeader(s, "Label: ", "emi");
  InnerHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(1, abba).Entry(2, queen);
  InnerCount(s, Medium("CD"), "emi", 2);
  InnerHeader(s, "Tonträger: ", Medium("LP"));
  s.Entry(3, beatles);
  InnerCount(s, Medium("LP"), "emi", 1);
  GroupCount(s, "emi", 3);
  TotalBox(s, "-", 3);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
}

TEST_F(Printing, TheListByArtistCountsTheWholeDatabaseWhereverItStarted) {
  Start(kPrintFinished, kCollection);
  PrintList("STANDARD1", "IT", 3);

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  s.Entry(3, kKraftwerk).Entry(4, kQueen).Entry(5, kZappa);
  ArtistListBox(s, 5);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_EQ(app_.records.sortMode, "NORMAL1");
}

struct StopCase {
  const char* name;
  const char* mode;
  // Carriers times lines must give exactly 48, so that the last carrier fills the page.
  int carriers;  // on the full first page
  int entryLines;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class StoppedByArtist : public Printing, public ::testing::WithParamInterface<StopCase> {};

// 48 body lines fill a page; No at the question for page 2 ends the list without its box and
// without the closing notice.
TEST_P(StoppedByArtist, NoAtThePageQuestionEndsTheListSilently) {
  const StopCase& c = GetParam();
  Start(AnswerPageQuestion(2, false), Numbered(c.carriers + 1));
  PrintList("STANDARD1", c.mode);

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, c.mode);
  for (int n = 1; n <= c.carriers; ++n) {
    s.Entry(n, NumberedDisc(n));
    if (c.entryLines == 3)
      s.EntryRule();
  }
  s.PageFooter(2);
  EXPECT_EQ(c.carriers * c.entryLines, 48);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_TRUE(app_.printJob.aborted);
  // The Arbeitssatz holds the carrier the job stopped at.
  EXPECT_EQ(app_.buffers.Arbeitssatz, Record(NumberedDisc(c.carriers)));
}

INSTANTIATE_TEST_SUITE_P(AtTheEntryAndAtTheRuleOfACarrierWithoutTracks, StoppedByArtist,
                         ::testing::Values(StopCase{"ArtistAndTitle", "IT", 24, 2},
                                           StopCase{"Complete", "ALLE", 16, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, NoAtALaterQuestionStopsInTheGroupAndSaysItIsDone) {
  // The 24th carrier is the one that No leaves out. As the list stops inside its group, neither
  // the group count nor the total box follows the footer.
  Start(AnswerPageQuestion(2, false) + kPrintFinished, Numbered(24));
  PrintList("STANDARD", "IT");

  // The group header's 3 lines and 22 entries make 47: no break yet; the 23rd fills the page.
  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  GroupHeader(s, "Tonträger: ", Medium("CD"));
  for (int n = 1; n <= 23; ++n)
    s.Entry(n, NumberedDisc(n));
  s.PageFooter(2);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_EQ(Trace().back(), "TITEL DRUCKEN Fertig!");
  // The abort is traced first and the normal end after it, because this list reports its end even
  // after No.
  EXPECT_EQ(Trace().end()[-2], "TITEL DRUCKEN Abbruch!");
}

// Positions count past the last of 32,767 carriers without wrapping; a running number of five
// digits and a page number of four are printed whole behind "%".
TEST_F(Printing, AFullDatabaseIsListedToItsLastCarrier) {
  constexpr int kFull = kMaxRecords;
  constexpr int kPerPage = 24;  // two lines each
  std::string scenario;
  // Rounds up: 32767 / 24 gives 1365 full pages and one with 7 carriers, so there are 1366 pages
  // and the questions run from page 2 to page 1366.
  for (int page = 2; page <= (kFull + kPerPage - 1) / kPerPage; ++page)
    scenario += AnswerPageQuestion(page, true);
  Start(scenario + kPrintFinished, Numbered(kFull));
  PrintList("STANDARD1", "IT");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "IT");
  for (int n = 1; n <= kFull; ++n) {
    s.Entry(n, NumberedDisc(n));
    // A break follows each 24th carrier. The last one comes after carrier 32760, and the seven
    // carriers left do not fill another page.
    if (n % kPerPage == 0)
      s.PageFooter(n / kPerPage + 1).PageHeader(kEscM, n / kPerPage + 1, kTitle, "IT");
  }
  ArtistListBox(s, 32767);
  const std::string printed = Printed();
  EXPECT_TRUE(SameStream(s.bytes(), printed));
  // Comparing streams would not notice a mistake shared by the program and the helper that builds
  // the expected bytes, so the wide numbers are also looked for as literal text.
  EXPECT_NE(printed.find("%10000 "), std::string::npos);
  EXPECT_NE(printed.find("Seite: -%1000 -"), std::string::npos);
  EXPECT_NE(printed.find("Seite - 1000 -"), std::string::npos);
}

TEST_F(Printing, TheCompleteListPrintsEachCarrierWithItsRuleAndTracks) {
  Disc abba = kAbba, queen = kQueen;
  abba.tracks = {"Waterloo", "SOS", "Fernando"};
  Start(kPrintFinished, File({queen, abba}));
  PrintList("STANDARD1", "ALLE");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "ALLE");
  s.Entry(1, abba).EntryRule();
  // Odd tracks start at column 20 and even ones at column 54. The third track has no partner and
  // takes a line by itself.
  s.Track(20, 1, "Waterloo").Track(54, 2, "SOS").LineEnd();
  s.Track(20, 3, "Fernando").LineEnd().TrackBlockEnd();
  // A carrier without tracks gets its entry and rule but no track block, so the box follows
  // directly.
  s.Entry(2, queen).EntryRule();
  ArtistListBox(s, 2);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  // The complete kind ends its trace with this line, where the "IT" kind ends with "TITEL DRUCKEN
  // Fertig!".
  EXPECT_EQ(Trace().back(), "EINZELTITEL-DRUCK Fertig!");
}

TEST_F(Printing, TheExtendedListPrintsLabelRecordingAndYearInTheirFullWidths) {
  const Disc abba{.medium = "CD",
                  .genre = "Pop",
                  .artist = "Abba",
                  .title = "Gold",
                  .year = "92",
                  .recording = "Studio",
                  .label = "Polar"};
  // Year, recording and label are left empty, yet the extended line is still expected for this
  // carrier.
  const Disc queen{.medium = "CD", .genre = "Rock", .artist = "Queen", .title = "Innuendo"};
  Start(kPrintFinished, File({queen, abba}));
  PrintList("STANDARD", "LABEL");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "LABEL");
  GroupHeader(s, "Tonträger: ", Medium("CD"));
  s.Entry(1, abba).ExtendedLine(abba).Entry(2, queen).ExtendedLine(queen);
  GroupCount(s, Medium("CD"), 2);
  TotalBox(s, "─", 2);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  // The year keeps its four columns, blanks included.
  EXPECT_NE(Printed().find("92  \r\n"), std::string::npos);
}

TEST_F(Printing, AControlByteInAFieldIsPrintedAsABlank) {
  // One field each with a carriage return, an escape, a form feed, a delete and a line feed. Sent
  // raw, such bytes could steer the printer and upset the line count. The artist is written as two
  // literals because "\x0cba" would be read as one long hexadecimal escape.
  const Disc odd{.medium = "CD\r",
                 .genre = "Pop\x1b",
                 .artist =
                     "Ab\x0c"
                     "ba",
                 .title = "Gold\x7f",
                 .tracks = {"Water\x0aloo"}};
  Start(kPrintFinished, File({odd}));
  PrintList("STANDARD", "ALLE");

  PrinterStream s;
  s.PageHeader(kEscM, 1, kTitle, "ALLE");
  // Each byte is replaced by one blank and not dropped, so the field keeps its length.
  GroupHeader(s, "Tonträger: ", Medium("CD "));
  s.Entry(1, {.genre = "Pop ", .artist = "Ab ba", .title = "Gold "}).EntryRule();
  s.Track(20, 1, "Water loo").LineEnd().TrackBlockEnd();
  GroupCount(s, Medium("CD "), 1);
  TotalBox(s, "─", 1);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
}

struct NoListCase {
  const char* name;
  bool open;  // a database is open, but empty
  const char* text;
};

void PrintTo(const NoListCase& c, std::ostream* os) {
  *os << c.name;
}

class NothingToList : public Printing, public ::testing::WithParamInterface<NoListCase> {};

TEST_P(NothingToList, SaysSoAndPrintsNothing) {
  const NoListCase& c = GetParam();
  Start(ConfirmError(c.text), "");
  // The empty file is opened in both cases; clearing the name is what makes the list report that
  // there is no database.
  if (!c.open)
    app_.shell.databaseName.clear();
  PrintList("GRUPPE1", "IT");
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
  // The check comes before the work file is made, so a refused list leaves neither file behind.
  EXPECT_FALSE(dir_.Exists("LISTE.GRP"));
}

INSTANTIATE_TEST_SUITE_P(
    WithoutDatabaseOrCarriers, NothingToList,
    ::testing::Values(NoListCase{"NoDatabase", false,
                                 "Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem "
                                 "Menüpunkt <DATEI-NEU> eine neue Datei an oder öffnen Sie eine "
                                 "Datei!"},
                      NoListCase{"EmptyDatabase", true, "Keine Daten vorhanden!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageBreakCase {
  const char* name;
  int lineCount;
  int pageNumber;
  std::string sequence;        // Drucksequenz before
  // Three outcomes: no value means the page is not full and nothing is asked, true goes on to the
  // next page, false stops the list.
  std::optional<bool> answer;  // the page question's, when it is asked
  std::string nextSequence;    // on the next page
};

void PrintTo(const PageBreakCase& c, std::ostream* os) {
  *os << c.name;
}

class PageBreak : public Printing, public ::testing::WithParamInterface<PageBreakCase> {};

TEST_P(PageBreak, FooterFormFeedQuestionAndNextHeader) {
  const PageBreakCase& c = GetParam();
  const int next = c.pageNumber + 1;
  // Without an expected question the scenario is empty, so a question that came anyway would fail
  // the test.
  Start(c.answer ? AnswerPageQuestion(next, *c.answer) : "", Numbered(1));
  app_.lpt1.Drucksequenz = c.sequence;
  app_.printJob.mode = "IT";
  app_.printJob.title = kTitle;
  app_.printJob.lineCount = c.lineCount;
  app_.printJob.pageNumber = c.pageNumber;
  const bool goOn = CheckPageBreak(app_);
  ExpectScenarioPlayed();

  PrinterStream s;
  // The footer is written before the question is answered, so it is expected after Yes and No
  // alike; the next header follows only Yes.
  if (c.answer)
    s.PageFooter(next);
  if (c.answer.value_or(false))
    s.PageHeader(c.nextSequence, next, kTitle, "IT");
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_EQ(goOn, c.answer.value_or(true));
  EXPECT_EQ(app_.printJob.continuePrinting, goOn);
  // A break resets the line count and advances the page number even when the answer is No: 48
  // lines on page 1 become 0 lines on page 2. The zero after Yes also shows that header lines do
  // not count as body lines.
  EXPECT_EQ(app_.printJob.lineCount, c.answer ? 0 : c.lineCount);
  EXPECT_EQ(app_.printJob.pageNumber, c.answer ? next : c.pageNumber);
  // The default sequence is stored when the next header is printed. After No an empty sequence
  // therefore stays empty.
  EXPECT_EQ(app_.lpt1.Drucksequenz, c.answer.value_or(false) ? c.nextSequence : c.sequence);
}

// The cases with 47 and 48 lines mark the limit. The one with 52 shows that passing it breaks the
// page too, which matters because entries add several lines at a time: 47 and a two-line entry
// make 49.
INSTANTIATE_TEST_SUITE_P(
    At48Lines, PageBreak,
    ::testing::Values(PageBreakCase{"FortySevenLinesFit", 47, 1, "", std::nullopt, ""},
                      PageBreakCase{"FortyEightFillThePage", 48, 1, "", true, kEscM},
                      PageBreakCase{"NoStops", 48, 1, "", false, ""},
                      // A chosen printer's sequence goes out raw, control bytes and all.
                      PageBreakCase{"ChosenPrinter", 52, 99, "\x1b\x0f\x01", true, "\x1b\x0f\x01"},
                      // A page number wider than its three places is printed whole behind "%".
                      PageBreakCase{"PageThousand", 48, 999, kEscM, true, kEscM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, RunningNumbersHaveFourPlacesAndWiderOnesArePrintedWhole) {
  Start("", Numbered(1));
  app_.buffers.Arbeitssatz = Record(kAbba);
  app_.printJob.mode = "IT";
  PrinterStream s;
  for (const int number : {1, 9999, 10000, 32767}) {
    PrintTitleEntry(app_, number);
    s.Entry(number, kAbba);
  }
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_NE(Printed().find("%10000 "), std::string::npos);
  EXPECT_EQ(app_.printJob.lineCount, 8);
}

struct TrackCase {
  const char* name;
  std::vector<std::string> tracks;
  std::function<void(PrinterStream&)> printed;
  // One line for each pair of tracks reached and two for the end of the block: three tracks make 2
  // + 2 = 4. A block that never starts counts 0.
  int lines;
};

void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << c.name;
}

class TrackBlock : public Printing, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackBlock, TwoTracksALineUpToTheFirstGap) {
  const TrackCase& c = GetParam();
  Start("", Numbered(1));
  Disc disc = kAbba;
  disc.tracks = c.tracks;
  app_.buffers.Arbeitssatz = Record(disc);
  PrintTrackBlock(app_);
  PrinterStream s;
  c.printed(s);
  EXPECT_TRUE(SameStream(s.bytes(), Printed()));
  EXPECT_EQ(app_.printJob.lineCount, c.lines);
  EXPECT_FALSE(app_.printJob.aborted);
}

// Fills all nine pairs, so the block ends after the last pair and not at an empty one.
std::vector<std::string> AllTracks() {
  std::vector<std::string> tracks;
  for (int k = 1; k <= 18; ++k)
    tracks.push_back("Lied " + std::to_string(k));
  return tracks;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackBlock,
    ::testing::Values(
        // Track 3 alone leaves its line open; the tab of the double rule ends it.
        TrackCase{"OneToThree",
                  {"Eins", "Zwei", "Drei"},
                  [](PrinterStream& s) {
                    s.Track(20, 1, "Eins").Track(54, 2, "Zwei").LineEnd();
                    s.Track(20, 3, "Drei").LineEnd().TrackBlockEnd();
                  },
                  4},
        TrackCase{"FirstEmpty", {"", "Zwei", "Drei"}, [](PrinterStream&) {}, 0},
        // The pair (5, 6) ends the block and counts although nothing of it is printed.
        TrackCase{"OneTwoAndFour",
                  {"Eins", "Zwei", "", "Vier"},
                  [](PrinterStream& s) {
                    s.Track(20, 1, "Eins").Track(54, 2, "Zwei").LineEnd();
                    s.Track(54, 4, "Vier").LineEnd().TrackBlockEnd();
                  },
                  5},
        TrackCase{"AllEighteen", AllTracks(),
                  [](PrinterStream& s) {
                    // Nine full lines and the two of the closing make the 11 expected. No empty
                    // pair is met, so none is counted as in the case before.
                    for (int k = 1; k <= 18; k += 2) {
                      s.Track(20, k, "Lied " + std::to_string(k));
                      s.Track(54, k + 1, "Lied " + std::to_string(k + 1)).LineEnd();
                    }
                    s.TrackBlockEnd();
                  },
                  11},
        // A title that a zero byte begins is empty; trailing blanks are not printed.
        TrackCase{"SecondCutAtZero",
                  {"Eins   ", std::string("\0Zwei", 5)},
                  [](PrinterStream& s) { s.Track(20, 1, "Eins").LineEnd().TrackBlockEnd(); },
                  3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::acceptance
