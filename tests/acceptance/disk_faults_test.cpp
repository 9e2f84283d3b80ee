// The whole-file operations and the two writes of a single record, as a person starts them,
// while the disk fails at one of their system calls. The calls of each kind that an operation
// makes without faults are counted, and then each of them is failed in turn with each fault of
// the table. Whatever fails: the person sees the box with the file and the reason, each file the
// operation writes is complete, as it was or as the operation makes it, nothing is left beside
// it that a later run would take for data, and the next step of the scenario succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "converter/convert.h"
#include "gui/headless/headless.h"
#include "gui/headless/scenario.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "records/ids/aendernmusikart.h"
#include "records/ids/eingabemusikart.h"
#include "records/ids/plattenaendern.h"
#include "records/ids/platteneingabe.h"
#include "rfwin/app.h"
#include "rfwin/command_loop.h"
#include "rfwin/startup.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/disk_faults.h"
#include "tests/support/scoped_env.h"

namespace rf::acceptance {
namespace {

using testing::Call;
using testing::DiskFault;
using testing::DiskFaults;

// The table of faults; each is put at every call of its kind in turn.
struct FaultKind {
  const char* name;
  Call call;
  int error;
  bool partial;
};

constexpr FaultKind kFaultKinds[] = {
    {"a write fails", Call::kWrite, EIO, false},
    {"the disk fills up in the middle of a write", Call::kWrite, ENOSPC, true},
    {"a flush to the disk fails", Call::kSync, EIO, false},
    {"a rename fails", Call::kRename, EIO, false},
    {"a read fails", Call::kRead, EIO, false},
    {"a file cannot be opened", Call::kOpen, EACCES, false},
    {"a close reports a late write error", Call::kClose, EIO, false},
    {"a removal fails", Call::kUnlink, EIO, false},
};

enum class Keep {
  kWhole,     // the file as it was or as the operation makes it, byte for byte
  kAppended,  // the file as it was, followed by the start of what the operation appends
};

struct Watched {
  std::string name;
  Keep keep = Keep::kWhole;
};

using Files = std::map<std::string, std::string>;

struct Operation {
  std::string name;
  Files files{};  // the directory before
  // rfwin's steps: up to the step that starts the writing, that step, and what a person sees
  // when it succeeds, up to the main window.
  std::string prefix{}, act{}, done{};
  std::vector<Watched> watched{};  // the first is the file the operation is for
  bool rfconv = false;             // rfconv instead: the old file ALT.DB converted into RFWIN5.DB
  bool printer = false;  // the printer port's own failures show the printer's boxes, no file
};

void PrintTo(const Operation& op, std::ostream* out) {
  *out << op.name;
}

// What a run left: how it ended, what the service printed, and what the person was shown.
struct Outcome {
  int status = -1;
  std::string errors{};
  std::string failureName{};  // the file the error box names; "" for a box that names none
  std::map<Call, int> counts{};
  std::map<Call, int> databaseCounts{};  // the calls on NEU.DB
  int injected = 0;
};

constexpr Call kCalls[] = {Call::kOpen,   Call::kRead,   Call::kWrite, Call::kSync,
                           Call::kRename, Call::kUnlink, Call::kClose};

const std::string kMain = "expect dialog \"HAUPTMENUE\"\n";
const std::string kDatabase = "NEU.DB";
const std::string kGenres = "musikart.dat";

// After the error, the program goes on: the database opens and shows in the browse, and the
// genre dialog comes up.
const std::string kFollowUp = "key F3\nfile \"neu\"\n" + kMain +
                              "key F8\nexpect dialog \"PLATTENAUSGABE\"\nclick 121\n" + kMain +
                              "menu 211\nexpect dialog \"EINGABEMUSIKART\"\nclick " +
                              std::to_string(records::eingabemusikart::kClose) + "\n" + kMain;

// The error box, kept for the check of its text, and confirmed.
const std::string kErrorBox = "expect dialog \"FEHLER\"\ndump\nclick 1002\n" + kMain;

// Plays rfwin in this process, in the current directory, with the faults armed from its start.
Outcome PlayRfwin(const std::string& scenario, const std::vector<DiskFault>& faults) {
  std::ostringstream trace;
  platform::Console console(trace, false);
  App app(console);
  Outcome out;
  DiskFaults disk;
  disk.Arm(faults);
  ::testing::internal::CaptureStderr();
  try {
    gui::headless::UseScenario(scenario, "faults.txt");
    if (program::StartUp(app) == program::StartResult::kReady)
      program::CommandLoop(app);
    program::EndProgram(app);
  } catch (const gui::ProgramEnd& end) {
    out.status = end.status();
    gui::ExitService();
  }
  out.errors = ::testing::internal::GetCapturedStderr();
  for (const Call call : kCalls) {
    out.counts[call] = disk.Count(call);
    out.databaseCounts[call] = disk.Count(call, kDatabase);
  }
  out.injected = disk.Injected();
  return out;
}

// rfconv as its main calls it, on ALT.DB.
Outcome PlayRfconv(const std::vector<DiskFault>& faults) {
  std::ostringstream shown;
  platform::Console console(shown, false);
  std::ostringstream errors;
  Outcome out;
  DiskFaults disk;
  disk.Arm(faults);
  out.status = converter::RunRfconv("ALT.DB", console, errors);
  out.errors = errors.str();
  for (const Call call : kCalls)
    out.counts[call] = disk.Count(call);
  out.injected = disk.Injected();
  return out;
}

// The directory's files and their bytes.
Files Snapshot(const testing::TempDir& dir) {
  Files files;
  for (const std::string& name : dir.Names())
    files[name] = dir.Read(name);
  return files;
}

std::optional<std::string> Find(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string Shown(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes" : "no file";
}

// The text of control 1001 of the last dialog dumped, as the scenario writes it.
std::string BoxText(const std::string& errors) {
  const std::string start = "  1001 ";
  const auto at = errors.rfind("\n" + start);
  if (at == std::string::npos)
    return "";
  const auto end = errors.find('\n', at + 1);
  const std::string line = errors.substr(at + 1, end - at - 1);
  const auto quote = line.find('"');
  return quote == std::string::npos ? line : line.substr(quote);
}

// The file that `shown`, a box text as the scenario writes it, names with the reason of `kind`;
// "" when it is no such text.
std::string NamedFile(const std::string& shown, const FaultKind& kind) {
  std::string head = gui::headless::Quoted("Die Datei <");
  head.pop_back();
  const std::string tail = gui::headless::Quoted("> konnte nicht bearbeitet werden:\r\n" +
                                                 platform::ReasonFor(kind.error))
                               .substr(1);
  if (shown.size() <= head.size() + tail.size() || !shown.starts_with(head) ||
      !shown.ends_with(tail))
    return "";
  return Utf8ToCp437(shown.substr(head.size(), shown.size() - head.size() - tail.size()));
}

// The box a failure of `kind` shows, as the scenario writes it: a file's with its name and the
// reason, or, with no file named, the printer's.
std::string ExpectedBox(const Outcome& out, const FaultKind& kind) {
  if (out.failureName.empty()) {
    const bool paper = kind.error == ENOSPC;
    return gui::headless::Quoted(
        paper ? "Der Drucker ist nicht ONLINE oder es ist kein Papier eingelegt!"
              : "Der Drucker ist nicht ONLINE! Bitte den Drucker einschalten und "
                "Druckvorgang wiederholen!");
  }
  return gui::headless::Quoted("Die Datei <" + out.failureName +
                               "> konnte nicht bearbeitet werden:\r\n" +
                               platform::ReasonFor(kind.error));
}

// The steps cut before each dialog they expect, so that each piece is what a person sees in one
// dialog.
std::vector<std::string> Pieces(const std::string& steps) {
  std::vector<std::string> pieces{""};
  std::istringstream in(steps);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("expect dialog ") && !pieces.back().empty())
      pieces.emplace_back();
    pieces.back() += line + "\n";
  }
  return pieces;
}

class DiskFaultsDuring : public ::testing::TestWithParam<Operation> {
 protected:
  // Runs the operation in a fresh directory holding its files; `after` is what rfwin plays
  // after the step that starts the writing.
  Outcome Play(const std::string& after, const std::vector<DiskFault>& faults,
               bool with_act = true) {
    const Operation& op = GetParam();
    dir_.emplace();
    for (const auto& [name, bytes] : op.files)
      dir_->Write(name, bytes);
    testing::CurrentDirectory inside(dir_->path());
    if (op.rfconv && with_act)
      return PlayRfconv(faults);
    if (op.rfconv) {
      Outcome nothing{.status = 0};
      for (const Call call : kCalls)
        nothing.counts[call] = 0;
      return nothing;
    }
    return PlayRfwin(op.prefix + (with_act ? op.act + after : ""), faults);
  }

  std::optional<testing::TempDir> dir_;
  testing::ScopedEnv env_;
};

TEST_P(DiskFaultsDuring, TheFilesStayWholeTheBoxSaysWhyAndTheProgramGoesOn) {
  const Operation& op = GetParam();
  env_.Set("LPT1", std::nullopt);

  // Without faults: the calls before the operation, the calls with it, and what it makes.
  const Outcome before = Play("", {}, false);
  ASSERT_EQ(before.status, 0) << before.errors;
  const Files old_files = Snapshot(*dir_);
  const Outcome clean = Play(op.done, {});
  ASSERT_EQ(clean.status, 0) << clean.errors;
  const Files new_files = Snapshot(*dir_);
  std::set<std::string> allowed;
  for (const auto& [name, bytes] : old_files)
    allowed.insert(name);
  for (const auto& [name, bytes] : new_files)
    allowed.insert(name);
  // What a box may name: a file the person can find, before or after, or the work file whose
  // name the delete and the sort give.
  std::set<std::string> nameable = allowed;
  nameable.insert("PROBE.TMP");
  // The first is the file the operation is for.
  ASSERT_NE(Find(old_files, op.watched[0].name), Find(new_files, op.watched[0].name))
      << op.watched[0].name << " is not written";

  int injected = 0, shown = 0, absorbed = 0;
  std::ostringstream absorbed_calls;
  for (const FaultKind& kind : kFaultKinds) {
    const int calls = clean.counts.at(kind.call) - before.counts.at(kind.call);
    for (int k = 1; k <= calls; ++k) {
      const std::vector<DiskFault> faults = {{.call = kind.call,
                                              .nth = before.counts.at(kind.call) + k,
                                              .error = kind.error,
                                              .partial = kind.partial}};
      const std::string trial = op.name + ", " + kind.name + ", at call " + std::to_string(k) +
                                " of " + std::to_string(calls) + " " + CallName(kind.call);
      Outcome out;
      std::string first_errors;
      bool failed = false;
      if (op.rfconv) {
        out = Play("", faults);
        failed = out.status == 1;
      } else {
        // The box may come at once, or after what the operation showed before the failing call.
        const std::vector<std::string> shown_first = Pieces(op.done);
        for (std::size_t j = 0; j < shown_first.size() && !failed; ++j) {
          std::string steps;
          for (std::size_t i = 0; i < j; ++i)
            steps += shown_first[i];
          out = Play(steps + kErrorBox + kFollowUp, faults);
          failed = out.status == 0;
          if (j == 0)
            first_errors = out.errors;
        }
      }
      if (!failed) {
        // The operation may take the fault in its stride, and then it must look done and be.
        out = Play(op.done + kFollowUp, faults);
        ASSERT_EQ(out.status, 0) << trial << ": neither the error box nor success\n"
                                 << first_errors << out.errors;
        ++absorbed;
        absorbed_calls << " " << CallName(kind.call) << k;
      } else {
        ++shown;
        if (op.rfconv) {
          const std::string said = "\": " + Cp437ToUtf8(platform::ReasonFor(kind.error)) +
                                   "\nRFWIN5.DB wurde nicht geschrieben.\n";
          const std::string start = "Fehler bei Datei \"";
          ASSERT_TRUE(out.errors.starts_with(start) && out.errors.ends_with(said) &&
                      out.errors.size() > start.size() + said.size())
              << trial << ": " << out.errors;
          out.failureName = Utf8ToCp437(
              out.errors.substr(start.size(), out.errors.size() - start.size() - said.size()));
        } else {
          out.failureName = NamedFile(BoxText(out.errors), kind);
          EXPECT_EQ(BoxText(out.errors), ExpectedBox(out, kind)) << trial;
          // Only the printer port's own failures name no file.
          if (!op.printer) {
            EXPECT_FALSE(out.failureName.empty()) << trial;
          }
        }
        if (!out.failureName.empty()) {
          EXPECT_TRUE(nameable.count(platform::NameOf(out.failureName)))
              << trial << ": the box names " << out.failureName;
        }
      }
      EXPECT_EQ(out.injected, 1) << trial;
      injected += out.injected;
      const Files now = Snapshot(*dir_);
      for (const Watched& w : op.watched) {
        const auto was = Find(old_files, w.name), is = Find(now, w.name),
                   made = Find(new_files, w.name);
        // rfconv says that it wrote nothing, so it must not have.
        const bool may_be_new = !failed || !op.rfconv;
        if (w.keep == Keep::kWhole || !failed) {
          EXPECT_TRUE((may_be_new && is == made) || (failed && is == was))
              << trial << ": " << w.name << " holds " << Shown(is) << ", was " << Shown(was)
              << ", would be " << Shown(made);
        } else {
          EXPECT_TRUE((is || !was) && made && is.value_or("").starts_with(was.value_or("")) &&
                      made->starts_with(is.value_or("")))
              << trial << ": " << w.name << " holds " << Shown(is);
        }
      }
      for (const auto& [name, bytes] : now)
        EXPECT_TRUE(allowed.count(name)) << trial << ": " << name << " is left behind";
      if (op.rfconv && failed) {
        // The program goes on: the conversion succeeds when tried again.
        testing::CurrentDirectory inside(dir_->path());
        const Outcome again = PlayRfconv({});
        EXPECT_EQ(again.status, 0) << trial << ": " << again.errors;
        EXPECT_EQ(dir_->Read("RFWIN5.DB"), *Find(new_files, "RFWIN5.DB")) << trial;
      }
    }
  }
  std::cout << op.name << ": " << injected << " faults injected, " << shown
            << " shown in the error box, " << absorbed << " taken without harm"
            << (absorbed > 0 ? " (" + absorbed_calls.str().substr(1) + ")" : "") << "\n";
  EXPECT_GT(injected, 0);
}

std::string Click(int id) {
  return "click " + std::to_string(id) + "\n";
}

// Three carriers out of order, so that the sort changes the file.
const std::string kCarriers = File({{.medium = "LP", .artist = "Zappa", .title = "Joe"},
                                    {.medium = "CD", .artist = "Morlands", .title = "Fallen"},
                                    {.medium = "CD", .artist = "Abba", .title = "Gold"}});
const std::string kGenreFile = CrLfLines({"Jazz", "Rock"});
const Files kStart = {{kDatabase, kCarriers}, {kGenres, kGenreFile}};
const std::string kOpened = OpenDatabase("neu") + kMain;
const std::string kYes = "expect dialog \"JN\"\n";
const std::string kGenreDone = "expect dialog \"MESSAGE1\"\nclick 802\n";
// The genre search listing every genre, and the first one taken into the change dialog.
const std::string kChangeFirstGenre =
    "menu 221\nexpect dialog \"SUCHENMUSIKART\"\ntype 101 \"\"\nclick 102\n"
    "dblclick 101 0\nexpect dialog \"AENDERNMUSIKART\"\n";
const std::string kBrowseClosed = "expect dialog \"PLATTENAUSGABE\"\nclick 121\n" + kMain;
const std::string kGenreSearchClosed = "expect dialog \"SUCHENMUSIKART\"\nclick 103\n" + kMain;

std::vector<Operation> Operations() {
  namespace change = records::plattenaendern;
  namespace entry = records::platteneingabe;
  namespace genre_change = records::aendernmusikart;
  namespace genre_entry = records::eingabemusikart;
  std::string old_database;
  for (int n = 0; n < 3; ++n)
    old_database += Bytes(RecordAt(kCarriers, n + 1)).substr(0, converter::kOldRecordLength);
  return {
      {.name = "save_as",
       .files = kStart,
       .prefix = kOpened,
       .act = "menu 13\nfile \"kopie\"\n",
       .done = kMain,
       .watched = {{"KOPIE.DB"}, {kDatabase}}},
      {.name = "delete",
       .files = kStart,
       .prefix = kOpened +
                 "key F8\nexpect dialog \"PLATTENAUSGABE\"\nclick 120\n"
                 "expect dialog \"PLATTENAENDERN\"\n" +
                 Click(change::kDelete) + kYes,
       .act = "click 1002\n",
       .done = ConfirmNotice("Datensatz Nr.  1 wurde gelöscht!") + kBrowseClosed,
       .watched = {{kDatabase}, {"DATEI.BAK"}}},
      {.name = "sort",
       .files = kStart,
       .prefix = kOpened,
       .act = "menu 23\n",
       .done = ConfirmNotice("Datensätze wurden sortiert!") + kMain,
       .watched = {{kDatabase}}},
      {.name = "genre_add",
       .files = kStart,
       .prefix = kOpened + "menu 211\nexpect dialog \"EINGABEMUSIKART\"\ntype " +
                 std::to_string(genre_entry::kName) + " \"Rockabilly\"\n",
       .act = Click(genre_entry::kAdd),
       .done = kGenreDone + Click(genre_entry::kClose) + kMain,
       .watched = {{kGenres}}},
      {.name = "genre_rename",
       .files = kStart,
       .prefix = kOpened + kChangeFirstGenre + "type " + std::to_string(genre_change::kName) +
                 " \"Umbenannt\"\n",
       .act = Click(genre_change::kChange),
       .done = kGenreSearchClosed,
       .watched = {{kGenres}}},
      {.name = "genre_delete",
       .files = kStart,
       .prefix = kOpened + kChangeFirstGenre + Click(genre_change::kDelete) + kYes,
       .act = "click 1002\n",
       .done = kGenreDone + kGenreSearchClosed,
       .watched = {{kGenres}}},
      {.name = "rfconv",
       .files = {{"ALT.DB", old_database}},
       .watched = {{"RFWIN5.DB"}},
       .rfconv = true},
      {.name = "printer_spool",
       .files = kStart,
       .prefix = kOpened +
                 "key F6\ntype 109 \"Morl\"\nclick 111\nexpect dialog \"PLATTENAUSWAHL\"\n"
                 "click 104\nexpect dialog \"JN\"\n",
       .act = "click 1002\n",
       .done = ConfirmNotice("Druckvorgang beendet!") +
               "expect dialog \"PLATTENAUSWAHL\"\nclick 103\nclick 113\n" + kMain,
       .watched = {{"LPT1.PRN", Keep::kAppended}, {kDatabase}},
       .printer = true},
      {.name = "import",
       .files = {{kDatabase, kCarriers},
                 {kGenres, kGenreFile},
                 {"IN.CSV",
                  "Medium;Interpret;Titel;Wert\r\nLP;Neu;Eins;12,50\r\n"
                  "CD;Neu;Zwei;1.234,56\r\n"}},
       .prefix = kOpened + "menu 16\nfile \"IN.CSV\"\nexpect dialog \"IMPORTIEREN\"\n",
       .act = "click 111\n",
       .done = ConfirmNotice("Datensätze wurden importiert!") + kMain,
       .watched = {{kDatabase}, {"DATEI.BAK"}}},
      {.name = "export",
       .files = kStart,
       .prefix = kOpened + "menu 15\nexpect dialog \"EXPORTIEREN\"\nclick 104\n",
       .act = "file \"AUS.CSV\"\n",
       .done = ConfirmNotice("Datensätze wurden exportiert!") + kMain,
       .watched = {{"AUS.CSV"}, {kDatabase}}},
      {.name = "append",
       .files = kStart,
       .prefix = kOpened + "key F4\nexpect dialog \"PLATTENEINGABE\"\nclick 102\n"
                           "type 111 \"Neu\"\ntype 112 \"Titel\"\n",
       .act = Click(entry::kSave),
       .done = kSaved + Click(entry::kCancel) + kMain,
       .watched = {{kDatabase}}},
      {.name = "overwrite",
       .files = kStart,
       .prefix = kOpened + "key F8\nexpect dialog \"PLATTENAUSGABE\"\nclick 120\n"
                           "expect dialog \"PLATTENAENDERN\"\ntype 111 \"Anders\"\n",
       .act = Click(change::kSave),
       .done = ConfirmNotice("Datensatz wurde geändert!") + kBrowseClosed,
       .watched = {{kDatabase}}},
  };
}

// The sorted work file, open and locked since its creation, is the database after the sort:
// nothing is opened under the database's name, so no failing open can leave the title naming
// a database that is closed, and the sorted records are the open ones at once.
TEST(DiskFaultsDuringTheSort, TheSortedFileStaysOpenAsTheDatabase) {
  testing::TempDir dir;
  dir.Write(kDatabase, kCarriers);
  testing::CurrentDirectory inside(dir.path());
  const int opened = PlayRfwin(kOpened, {}).databaseCounts.at(Call::kOpen);
  const Outcome out = PlayRfwin(
      kOpened + "menu 23\n" + ConfirmNotice("Datensätze wurden sortiert!") +
          "key F8\nexpect dialog \"PLATTENAUSGABE\"\nexpect text 111 \"Abba\"\nclick 121\n" +
          ExpectMainWindow(DatabaseTitle(kDatabase)),
      {});
  EXPECT_EQ(out.status, 0) << out.errors;
  EXPECT_EQ(out.databaseCounts.at(Call::kOpen), opened);
  EXPECT_EQ(dir.Read(kDatabase), Bytes(RecordAt(kCarriers, 3)) + Bytes(RecordAt(kCarriers, 2)) +
                                     Bytes(RecordAt(kCarriers, 1)));
  EXPECT_FALSE(dir.Exists("PROBE.TMP"));
}

// A carrier is on the disk before the program says it is saved: when the flush of the database
// fails, the person sees the error box instead of the notice, and the database holds what it
// held.
TEST(DiskFaultsDuringASave, AFailedFlushShowsTheErrorBoxInsteadOfTheNotice) {
  int saves = 0;
  for (const Operation& op : Operations()) {
    if (op.name != "append" && op.name != "overwrite")
      continue;
    ++saves;
    testing::TempDir dir;
    for (const auto& [name, bytes] : op.files)
      dir.Write(name, bytes);
    testing::CurrentDirectory inside(dir.path());
    const Outcome out =
        PlayRfwin(op.prefix + op.act +
                      ConfirmError("Die Datei <NEU.DB> konnte nicht bearbeitet werden:\r\n" +
                                   Cp437ToUtf8(platform::ReasonFor(EIO))) +
                      kMain,
                  {{.call = Call::kSync, .nth = 1, .name = kDatabase}});
    EXPECT_EQ(out.status, 0) << op.name << "\n" << out.errors;
    EXPECT_EQ(out.injected, 1) << op.name;
    EXPECT_EQ(dir.Read(kDatabase), kCarriers) << op.name;
  }
  EXPECT_EQ(saves, 2);
}

INSTANTIATE_TEST_SUITE_P(Operations, DiskFaultsDuring, ::testing::ValuesIn(Operations()),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace rf::acceptance
