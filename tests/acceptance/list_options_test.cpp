// The list options as command 32 runs them, played through the headless display in this process:
// the dialog, the list kind and grouping it reads, the start record list after it, and the list
// job, whose printer stream is compared whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "printing/ids/listfunk.h"
#include "printing/list_options.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/printer_stream_support.h"
#include "tests/support/scoped_env.h"

namespace rf::acceptance {
namespace {

namespace ids = printing::listfunk;
using printing::ListOptionsDialog;

const Disc kAbba{.medium = "CD",
                 .genre = "Pop",
                 .artist = "Abba",
                 .title = "Gold",
                 .label = "Polar",
                 .tracks = {"Dancing Queen", "SOS"}};
const Disc kZappa{.medium = "LP",
                  .genre = "Rock",
                  .artist = "Zappa",
                  .title = "Joe's Garage",
                  .label = "Barking Pumpkin"};

const std::string kOptionsTitle = DatabaseTitle("NEU.DB") + " - LISTENOPTIONEN";

std::string Click(int id) {
  return "click " + std::to_string(id) + "\n";
}

// The list options dialog on top.
std::string ExpectOptions() {
  return "expect dialog \"LISTFUNK\"\nexpect title " + Quote(kOptionsTitle) + "\n";
}
// The list options dialog as it opens, before anything is chosen.
std::string ExpectOpenedOptions() {
  return ExpectOptions() + "expect focus " + std::to_string(ids::kExtended) + "\n";
}

// The list kind and grouping clicked, then OK and the first line of the start record list.
std::string ChooseAndStart(int kind, int grouping = 0) {
  return ExpectOpenedOptions() + Click(kind) + (grouping != 0 ? Click(grouping) : "") +
         Click(ids::kPrint) + "expect dialog \"DRPLATTENAUSWAHL\"\ndblclick 101 0\n";
}

class ListOptions : public testing::InProcessApp {
 protected:
  ListOptions() {
    env_.Set("LPT1", std::nullopt);
    dir_.Write("rfwin.hlp", testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp"));
  }

  // Command 32 on the database `file` (none when nullptr), played by `scenario` to its end.
  void Run(const std::string* file, const std::string& scenario) {
    StartDisplay(scenario, "listen.txt");
    app_.shell.applicationDirectory = RealDir();
    app_.shell.hilfePath = dir_ / "rfwin.hlp";
    if (file != nullptr)
      OpenDatabase("NEU.DB", *file);
    dateBefore_ = platform::DateText();
    ListOptionsDialog(app_);
    dateAfter_ = platform::DateText();
    ExpectScenarioPlayed();
  }
  void Run(const std::string& file, const std::string& scenario) { Run(&file, scenario); }

  std::string Printed() const { return dir_.Read(kSpoolFile); }

  // The two lines that say what the list options chose, or nothing when they were not read.
  std::vector<std::string> OptionsTrace() const {
    const std::vector<std::string> lines = Trace();
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("Gruppierung: ");
    });
    if (at == lines.end())
      return {};
    return {at, std::min(at + 2, lines.end())};
  }

  testing::ScopedEnv env_;
  std::string dateBefore_, dateAfter_;
};

TEST_F(ListOptions, WithoutADatabaseOnlySaysSo) {
  Run(nullptr, ConfirmError("Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem "
                            "Menüpunkt <DATEI-NEU> eine neue Datei an oder öffnen Sie eine "
                            "Datei!"));
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
}

// Every grouping describes itself under the buttons; OK without a list kind leaves the dialog as
// it is, and the close box leaves it like Cancel.
TEST_F(ListOptions, AGroupingWithoutAListKindPrintsNothing) {
  const std::vector<std::pair<int, std::string>> descriptions = {
      {ids::kGruppe1, "Gruppierung: Musik - Tonträger - Interpret"},
      {ids::kGruppe2, "Gruppierung: Label - Tonträger - Interpret"},
      {ids::kGruppe3, "Gruppierung: Tonträger - Label - Interpret"},
      {ids::kNormal1, "Gruppierung: Interpret - Titel"},
      {ids::kNormal, "Gruppierung: Tonträger - Interpret - Titel"},
  };
  std::string scenario = ExpectOpenedOptions() + "expect text 112 \"\"\n";
  for (const auto& [button, text] : descriptions)
    scenario += Click(button) + "expect text 112 " + Quote(text) + "\n";
  scenario +=
      Click(ids::kGruppe1) + Click(ids::kPrint) + ExpectOptions() + "expect check 109 1\nclose\n";
  Run(File({kAbba, kZappa}), scenario);
  EXPECT_TRUE(OptionsTrace().empty());
  EXPECT_TRUE(app_.printJob.title.empty());
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
}

// F1 is no key of this dialog, whatever help keyword is left from before; the button shows the
// topic and empties the keyword again.
TEST_F(ListOptions, HelpOnlyThroughItsButton) {
  app_.shell.helpKeyword = "$LISTENOPTIONEN";
  Run(File({kAbba}), ExpectOpenedOptions() + "key F1\n" + ExpectOptions() + Click(ids::kHelp) +
                         "expect dialog \"HILFE\"\nclick 102\n" + ExpectOptions() +
                         Click(ids::kCancel));
  EXPECT_EQ(app_.shell.helpKeyword, "");
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
}

// The plain list by medium in the complete kind: the first carrier's two tracks, the second's
// none, each medium's count and the total.
TEST_F(ListOptions, ACompleteListWithoutAGroupingIsByMedium) {
  Run(File({kZappa, kAbba}),
      ChooseAndStart(ids::kComplete) + AnswerPageQuestion(1, true) + kPrintFinished);
  EXPECT_EQ(OptionsTrace(),
            (std::vector<std::string>{"Gruppierung: STANDARD", "Sortierung : NORMAL"}));
  const auto group = [](PrinterStream& s, const Disc& disc, int count,
                        const std::function<void()>& entries) {
    const std::string medium = Padded(disc.medium, 10);
    s.LineEnd().Tab(8).Text("Tonträger: " + medium).LineEnds(2);
    entries();
    s.LineEnd().Tab(8).Text("Anzahl " + medium + " : " + NumberText(count)).LineEnd();
    s.Tab(8).Text(Repeat("═", 80)).LineEnd();
  };
  const auto expected = [&](const std::string& date) {
    PrinterStream s;
    s.PageHeader("\x1bM", 1, "PLATTEN-LISTE KOMPLETT VOM: " + date, "ALLE");
    group(s, kAbba, 1, [&] {
      s.Entry(1, kAbba).EntryRule();
      s.Track(20, 1, "Dancing Queen").Track(54, 2, "SOS").LineEnd().TrackBlockEnd();
    });
    group(s, kZappa, 1, [&] { s.Entry(2, kZappa).EntryRule(); });
    s.LineEnd().Tab(8).Text("┌" + Repeat("─", 80) + "┐").LineEnd();
    s.Tab(8).Text("│Anzahl Tonträger gesamt: " + NumberText(2)).Tab(89).Text("│").LineEnd();
    s.Tab(8).Text("└" + Repeat("─", 80) + "┘").LineEnd().FormFeed();
    return s.bytes();
  };
  EXPECT_TRUE(SameStreamOnEitherDate(expected, dateBefore_, dateAfter_, Printed()));
  EXPECT_EQ(app_.records.sortMode, "NORMAL");
}

// The longest title, artist and title by medium and label: 76 characters, and the box still
// closes at column 89. The list sorted by its own mode leaves the plain one behind.
TEST_F(ListOptions, TheLongestTitleFitsTheTitleBox) {
  Run(File({kZappa}), ChooseAndStart(ids::kArtistTitle, ids::kGruppe3) +
                          AnswerPageQuestion(1, true) + kPrintFinished);
  EXPECT_EQ(OptionsTrace(),
            (std::vector<std::string>{"Gruppierung: GRUPPE3", "Sortierung : GRUPPE3"}));
  const auto expected = [](const std::string& date) {
    const std::string title =
        "PLATTEN-LISTE INTERPRET/TITEL VOM: " + date + "  - gruppiert -Tonträger-LABEL-";
    EXPECT_EQ(Utf8ToCp437(title).size(), 76u);
    const std::string medium = Padded(kZappa.medium, 10);
    PrinterStream s;
    s.PageHeader("\x1bM", 1, title, "IT");
    s.LineEnd().Tab(8).Text("Tonträger: " + medium).LineEnd();
    s.Tab(8).Text("Label: " + kZappa.label).LineEnds(2);
    s.Entry(1, kZappa);
    s.LineEnd().Tab(8).Text("Anzahl " + kZappa.label + " - " + medium + " : " + NumberText(1));
    s.LineEnd().Tab(8).Text(Repeat("─", 80)).LineEnds(2);
    s.LineEnd().Tab(8).Text("Anzahl " + medium + " : " + NumberText(1)).LineEnd();
    s.Tab(8).Text(Repeat("═", 80)).LineEnd();
    s.LineEnd().Tab(8).Text("┌" + Repeat("-", 80) + "┐").LineEnd();
    s.Tab(8).Text("│Anzahl Tonträger gesamt: " + NumberText(1)).Tab(89).Text("│").LineEnd();
    s.Tab(8).Text("└" + Repeat("-", 80) + "┘").LineEnd().FormFeed();
    return s.bytes();
  };
  EXPECT_TRUE(SameStreamOnEitherDate(expected, dateBefore_, dateAfter_, Printed()));
  EXPECT_EQ(app_.records.sortMode, "NORMAL");
}

// The question for page 1 comes before any byte: No leaves the port unopened, shows no closing
// notice, and the sort mode of the grouping is not left behind.
TEST_F(ListOptions, NoAtTheFirstPageQuestionPrintsNothingAtAll) {
  Run(File({kAbba, kZappa}),
      ChooseAndStart(ids::kExtended, ids::kGruppe1) + AnswerPageQuestion(1, false));
  EXPECT_EQ(OptionsTrace(),
            (std::vector<std::string>{"Gruppierung: GRUPPE1", "Sortierung : GRUPPE1"}));
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
  EXPECT_EQ(app_.records.sortMode, "NORMAL");
}

struct Restart {
  const char* name;
  std::string file;
  std::string startList;  // what the start record list shows and how it is left
};

class ListOptionsRestart : public ListOptions, public ::testing::WithParamInterface<Restart> {};

// Leaving the start record list without a carrier opens the options again from the start, the
// buttons unchecked; the second round here is left with Cancel.
TEST_P(ListOptionsRestart, OpensTheOptionsAgain) {
  Run(GetParam().file, ExpectOpenedOptions() + Click(ids::kArtistTitle) + Click(ids::kPrint) +
                           GetParam().startList + ExpectOpenedOptions() + "expect check 103 0\n" +
                           Click(ids::kCancel));
  EXPECT_FALSE(dir_.Exists(kSpoolFile));
}

INSTANTIATE_TEST_SUITE_P(
    StartList, ListOptionsRestart,
    ::testing::Values(Restart{"Abbruch", File({kAbba, kZappa}),
                              "expect dialog \"DRPLATTENAUSWAHL\"\nselect 101 1\nclick 103\n"},
                      Restart{"EmptyDatabase", "", ConfirmError("Keine Daten vorhanden!")}),
    [](const ::testing::TestParamInfo<Restart>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::acceptance
