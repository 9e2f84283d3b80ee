// Every whole-file operation besides delete and sort, and the two writes of a single record,
// killed with SIGKILL in a child process at seeded random moments: save as, adding, renaming
// and deleting a genre, rfconv, a printed list spooled to LPT1.PRN, the append of a new carrier
// and the overwrite of a changed one. Whenever the kill comes, each file the operation writes
// must read back, the way the program reads it, as it was before or as a run to the end left
// it; nothing else may be left but the temporary of a file being replaced.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/carrier.h"
#include "common/cp437.h"
#include "converter/convert.h"
#include "platform/files.h"
#include "printing/grouped_lists.h"
#include "records/genre_change.h"
#include "records/genre_entry.h"
#include "records/ids/aendernmusikart.h"
#include "records/ids/eingabemusikart.h"
#include "records/ids/plattenaendern.h"
#include "records/ids/platteneingabe.h"
#include "records/record_change.h"
#include "records/title_entry.h"
#include "shell/database_dialogs.h"
#include "shell/genre_file.h"
#include "store/record_store.h"
#include "tests/acceptance/crash_trials_support.h"
#include "tests/acceptance/printer_stream_support.h"
#include "tests/acceptance/record_files_support.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

using testing::Child;
using testing::kDone;
using testing::kStarted;
using testing::Outcome;

// The kills of each operation at a random moment and after a random system call.
constexpr int kTimedKills = testing::kSanitized ? 14 : 30;
constexpr int kTracedKills = testing::kSanitized ? 6 : 16;

// The seed of the kill moments; RF_CRASH_SEED replays another run's.
std::uint32_t BaseSeed() {
  const char* seed = ::getenv("RF_CRASH_SEED");
  return seed != nullptr ? static_cast<std::uint32_t>(std::stoul(seed)) : 20261223u;
}

constexpr int kRecords = testing::kSanitized ? 1000 : 3000;
constexpr char kDatabase[] = "SAMMLUNG.DB";
constexpr char kCopy[] = "KOPIE.DB";
constexpr char kGenreFile[] = "musikart.dat";
constexpr char kOldDatabase[] = "ALT.DB";
constexpr char kList[] = "LISTE.DB";

using Files = std::map<std::string, std::string>;

const std::vector<std::string> kOperations = {"save_as",      "genre_add", "genre_rename",
                                              "genre_delete", "rfconv",    "printer_spool",
                                              "append",       "overwrite"};

// How the program reads a file that an operation writes.
enum class Reading {
  kDatabase,  // the record store opens it; its bytes
  kGenres,    // the genre list loaded from it
  kSpool,     // the printer's spool: only ever appended to
  kBytes,     // a work file: its bytes
};

struct Watched {
  std::string name;
  Reading reading;
};

// Each watched file as the program reads it (ReadBack), or nothing when it is missing.
using State = std::map<std::string, std::optional<std::string>>;

// One operation as the trials run it.
struct Operation {
  std::string name;
  // The files a trial starts with; every second trial is variant 1.
  std::function<Files(int variant)> before;
  // In the child, in the trial directory: readies the App and the display, reports kStarted
  // and runs the feature as a person does. Returns the child's status.
  std::function<int(App&, const std::string& trial, int variant)> run;
  std::vector<Watched> watched;
  // Checks what a run to its end made of the files before: the new state the trials accept.
  std::function<void(const State& before, const State& after, int variant)> made;
};

// The genres of a genre file's state, one a line, in the loaded order.
std::vector<std::string> Genres(const std::optional<std::string>& state) {
  std::vector<std::string> genres;
  std::string line;
  for (char c : state.value_or("")) {
    if (c == '\n') {
      genres.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return genres;
}

const std::vector<Carrier>& Collection() {
  static const std::vector<Carrier> records = testing::Scrambled(kRecords);
  return records;
}

// The collection as a version 4 file: the same fields without Wert.
std::string VersionFour() {
  std::string bytes;
  for (const Carrier& record : Collection()) {
    const std::string image = testing::Image(record);
    bytes += image.substr(0, kWertOffset) + image.substr(kWertOffset + 8);
  }
  return bytes;
}

std::vector<std::string> Cp437(const std::vector<std::string>& utf8) {
  std::vector<std::string> texts;
  for (const std::string& text : utf8)
    texts.push_back(Utf8ToCp437(text));
  return texts;
}

// A genre file with more than the built-in genres; variant 1 lacks its last line end, as a
// file edited by hand may.
std::string GenreFile(int variant) {
  std::vector<std::string> genres = Cp437(kBuiltInGenres);
  for (const char* more : {"Blues", "Gospel", "Swing", "Chanson", "Österreichisch"})
    genres.push_back(Utf8ToCp437(more));
  std::string bytes = CrLfLines(genres);
  if (variant == 1)
    bytes.resize(bytes.size() - 2);
  return bytes;
}

// What every child does first: the trial directory is the application's and the database's.
void EnterTrial(App& app, const std::string& trial) {
  platform::ChangeDirectory(trial);
  const std::string directory = std::filesystem::canonical(trial).string();
  app.shell.applicationDirectory = directory;
  app.shell.musikartPath = platform::JoinPath(directory, kGenreFile);
  app.shell.hilfePath = platform::JoinPath(directory, "rfwin.hlp");
  app.shell.baseTitle = Utf8ToCp437(kBaseTitle);
}

void OpenAsCurrent(App& app, const std::string& name) {
  app.shell.databaseName = name;
  app.shell.databaseFile = name;
  app.shell.databaseDirectory = platform::CurrentDirectory();
  DatenbankOeffnen(app.database, name);
}

// Set before a child is made: it stops for its parent to trace it once it began.
bool traced = false;

void Begin() {
  testing::Report(kStarted);
  if (traced)
    testing::WaitForTracer();
}

int Finish() {
  testing::Report(kDone);
  return 0;
}

const std::string kBoxOne = "expect dialog \"MESSAGE1\"\nclick 802\n";
const std::string kYes = "expect dialog \"JN\"\nclick 1002\n";

Operation SaveAs() {
  return {
      .name = "save_as",
      .before =
          [](int variant) {
            Files files{{kDatabase, testing::File(Collection())}};
            if (variant == 1)
              files[kCopy] = testing::File(testing::Scrambled(7));
            return files;
          },
      .run =
          [](App& app, const std::string& trial, int variant) {
            EnterTrial(app, trial);
            OpenAsCurrent(app, kDatabase);
            // A copy that would replace a file with records asks first.
            testing::StartChildDisplay(app, "file \"KOPIE\"\n" + (variant == 1 ? kYes : ""),
                                       "save_as.txt");
            Begin();
            shell::SaveDatabaseAs(app);
            return Finish();
          },
      .watched = {{kDatabase, Reading::kDatabase}, {kCopy, Reading::kDatabase}},
      .made =
          [](const State& before, const State& after, int) {
            EXPECT_TRUE(after.at(kDatabase) == before.at(kDatabase)) << "the database changed";
            EXPECT_TRUE(after.at(kCopy) == before.at(kDatabase)) << "the copy is not the database";
          },
  };
}

// The genre dialogs on the genre file of `before`.
// The genre dialogs on the genre file of `before`; `change` makes the list a run to its end
// leaves of the list before, both in the loaded order.
Operation GenreChange(const std::string& name, std::function<Files(int)> before,
                      std::function<std::string()> scenario, std::function<void(App&)> feature,
                      std::function<void(std::vector<std::string>&)> change) {
  return {
      .name = name,
      .before = std::move(before),
      .run =
          [scenario, feature](App& app, const std::string& trial, int) {
            EnterTrial(app, trial);
            shell::MusikartenLaden(app);
            testing::StartChildDisplay(app, scenario(), "genres.txt");
            Begin();
            feature(app);
            return Finish();
          },
      .watched = {{kGenreFile, Reading::kGenres}},
      .made =
          [change](const State& before, const State& after, int) {
            std::vector<std::string> expected = Genres(before.at(kGenreFile));
            change(expected);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Genres(after.at(kGenreFile)), expected);
          },
  };
}

Operation GenreAdd() {
  namespace ids = records::eingabemusikart;
  // Variant 1 starts from an empty file, which shows the built-in genres and gets them first.
  return GenreChange(
      "genre_add",
      [](int variant) {
        return Files{{kGenreFile, variant == 1 ? "" : GenreFile(0)}};
      },
      [] {
        return "type " + std::to_string(ids::kName) + " \"Rockabilly\"\nclick " +
               std::to_string(ids::kAdd) + "\n" + kBoxOne + "click " + std::to_string(ids::kClose) +
               "\n";
      },
      [](App& app) { records::MusikartEingabe(app); },
      [](std::vector<std::string>& genres) { genres.push_back("Rockabilly"); });
}

Operation GenreRename() {
  namespace ids = records::aendernmusikart;
  return GenreChange(
      "genre_rename",
      [](int variant) {
        return Files{{kGenreFile, GenreFile(variant)}};
      },
      [] {
        return "type " + std::to_string(ids::kName) + " \"Umbenannt\"\nclick " +
               std::to_string(ids::kChange) + "\n";
      },
      [](App& app) { records::MusikartAendern(app, 3); },
      [](std::vector<std::string>& genres) { genres[2] = "Umbenannt"; });
}

Operation GenreDelete() {
  namespace ids = records::aendernmusikart;
  return GenreChange(
      "genre_delete",
      [](int variant) {
        return Files{{kGenreFile, GenreFile(variant)}};
      },
      [] { return "click " + std::to_string(ids::kDelete) + "\n" + kYes + kBoxOne; },
      [](App& app) { records::MusikartAendern(app, 5); },
      [](std::vector<std::string>& genres) { genres.erase(genres.begin() + 4); });
}

Operation Rfconv() {
  return {
      .name = "rfconv",
      .before =
          [](int variant) {
            Files files{{kOldDatabase, VersionFour()}};
            // An empty file under the new name is no database to keep.
            if (variant == 1)
              files[std::string(converter::kNewFileName)] = "";
            return files;
          },
      .run =
          [](App& app, const std::string& trial, int) {
            EnterTrial(app, trial);
            Begin();
            const int status = converter::RunRfconv(kOldDatabase, app.console, std::cerr);
            return status != 0 ? status : Finish();
          },
      .watched = {{kOldDatabase, Reading::kDatabase},
                  {std::string(converter::kNewFileName), Reading::kDatabase}},
      .made =
          [](const State& before, const State& after, int) {
            EXPECT_TRUE(after.at(kOldDatabase) == before.at(kOldDatabase))
                << "the old file changed";
            // The collection again, every price 0.
            std::vector<Carrier> converted = Collection();
            for (Carrier& record : converted)
              record.SetWert(0);
            EXPECT_TRUE(after.at(std::string(converter::kNewFileName)) == testing::File(converted))
                << "RFWIN5.DB is not the collection converted";
          },
  };
}

// The printed list by artist and title of 150 carriers; `pages` is how many it fills, found by
// trying (PrintList::Pages).
struct PrintList {
  static constexpr int kListed = 150;
  int pages = 1;

  std::string Scenario() const {
    std::string steps;
    for (int page = 2; page <= pages; ++page)
      steps += AnswerPageQuestion(page, true);
    return steps + kPrintFinished;
  }
};

Operation Spool(const PrintList& list) {
  return {
      .name = "printer_spool",
      .before =
          [](int variant) {
            const std::vector<Carrier>& all = Collection();
            Files files{{kList, testing::File({all.begin(), all.begin() + PrintList::kListed})}};
            // The spool keeps what was printed before.
            if (variant == 1)
              files[std::string(kSpoolFile)] = "Seite von gestern\r\n\f";
            return files;
          },
      .run =
          [&list](App& app, const std::string& trial, int) {
            EnterTrial(app, trial);
            ::unsetenv("LPT1");
            OpenAsCurrent(app, kList);
            testing::StartChildDisplay(app, list.Scenario(), "print.txt");
            printing::PrintJob& job = app.printJob;
            job.grouping = "STANDARD1";
            job.mode = "IT";
            job.title = "Alle Tonträger"_cp;
            job.startPosition = 0;
            job.aborted = false;
            job.pageNumber = 1;
            job.lineCount = 0;
            Begin();
            printing::PrintGroupedList(app);
            return Finish();
          },
      .watched = {{kList, Reading::kDatabase},
                  {std::string(kSpoolFile), Reading::kSpool},
                  {"LISTE.GRP", Reading::kBytes}},
      .made =
          [](const State& before, const State& after, int) {
            EXPECT_TRUE(after.at(kList) == before.at(kList)) << "the database changed";
            const std::string was = before.at(std::string(kSpoolFile)).value_or("");
            const std::string is = after.at(std::string(kSpoolFile)).value_or("");
            EXPECT_TRUE(is.size() > was.size() && is.starts_with(was))
                << "the job did not add to the spool";
            EXPECT_TRUE(after.at("LISTE.GRP") == "") << "the work file is not left empty";
          },
  };
}

// The record store and its two writes of one record, on the collection (variant 0) or on a
// database of five carriers (variant 1).
Files RecordStore(int variant) {
  const std::vector<Carrier>& all = Collection();
  return {{kDatabase,
           variant == 1 ? testing::File({all.begin(), all.begin() + 5}) : testing::File(all)}};
}

void WithBuiltInGenres(App& app) {
  app.genres.Musikartliste = Cp437(kBuiltInGenres);
}

Operation Append() {
  namespace ids = records::platteneingabe;
  return {
      .name = "append",
      .before = RecordStore,
      .run =
          [](App& app, const std::string& trial, int) {
            EnterTrial(app, trial);
            WithBuiltInGenres(app);
            OpenAsCurrent(app, kDatabase);
            // The new carrier is saved, then the dialog left.
            testing::StartChildDisplay(app,
                                       EnterDisc("Neuer Interpret", "Neuer Titel") + "click " +
                                           std::to_string(ids::kCancel) + "\n",
                                       "append.txt");
            Begin();
            records::TitelEingabe(app);
            return Finish();
          },
      .watched = {{kDatabase, Reading::kDatabase}},
      .made =
          [](const State& before, const State& after, int) {
            const std::string was = before.at(kDatabase).value_or("");
            const std::string is = after.at(kDatabase).value_or("");
            ASSERT_EQ(is.size(), was.size() + kRecordLength);
            EXPECT_TRUE(is.starts_with(was)) << "a record before the new one changed";
            const Carrier added = RecordAt(is, static_cast<int>(is.size() / kRecordLength));
            EXPECT_EQ(added.Text(kInterpret), "Neuer Interpret");
            EXPECT_EQ(added.Text(kTitel), "Neuer Titel");
          },
  };
}

// The record the change dialog saves.
int Changed(int variant) {
  return variant == 1 ? 5 : kRecords / 3;
}

Operation Overwrite() {
  namespace ids = records::plattenaendern;
  return {
      .name = "overwrite",
      .before = RecordStore,
      .run =
          [](App& app, const std::string& trial, int variant) {
            EnterTrial(app, trial);
            WithBuiltInGenres(app);
            OpenAsCurrent(app, kDatabase);
            const auto n = static_cast<std::int16_t>(Changed(variant));
            app.currentRecordNumber = n;
            SatzLesen(app.database, n, app.buffers.Arbeitssatz);
            testing::StartChildDisplay(app,
                                       "type 111 \"Anders\"\nclick " + std::to_string(ids::kSave) +
                                           "\n" + ConfirmNotice("Datensatz wurde geändert!"),
                                       "change.txt");
            Begin();
            if (records::SatzAendern(app) != records::ChangeEnd::kSaved)
              return 3;
            return Finish();
          },
      .watched = {{kDatabase, Reading::kDatabase}},
      .made =
          [](const State& before, const State& after, int variant) {
            const std::string was = before.at(kDatabase).value_or("");
            const std::string is = after.at(kDatabase).value_or("");
            ASSERT_EQ(is.size(), was.size());
            const int n = Changed(variant);
            const std::size_t at = static_cast<std::size_t>(n - 1) * kRecordLength;
            EXPECT_TRUE(is.substr(0, at) == was.substr(0, at) &&
                        is.substr(at + kRecordLength) == was.substr(at + kRecordLength))
                << "another record than " << n << " changed";
            const Carrier old_record = RecordAt(was, n), new_record = RecordAt(is, n);
            EXPECT_EQ(new_record.Text(kInterpret), "Anders");
            EXPECT_EQ(new_record.Text(kTitel), old_record.Text(kTitel));
          },
  };
}

// A file as the program reads it: nothing when it is missing, a database's bytes once the
// record store opened it, the genre list loaded from it one genre a line, the spool's bytes.
std::optional<std::string> ReadBack(App& scratch, const std::string& trial, const Watched& w) {
  const std::string path = trial + "/" + w.name;
  if (!platform::FileExists(path))
    return std::nullopt;
  switch (w.reading) {
    case Reading::kDatabase: {
      Database db;
      DatenbankOeffnen(db, path);
      SatzAnzahl(db);
      break;
    }
    case Reading::kGenres: {
      scratch.shell.musikartPath = path;
      shell::MusikartenLaden(scratch);
      std::string list;
      for (const std::string& genre : scratch.genres.Musikartliste)
        list += genre + "\n";
      return list;
    }
    case Reading::kSpool:
    case Reading::kBytes:
      break;
  }
  return platform::ReadFile(path);
}

std::string Describe(const std::optional<std::string>& content) {
  return content ? std::to_string(content->size()) + " bytes" : "no file";
}

// The name of a temporary beside `target` (platform::CreateTemporaryFile): the target's name,
// platform::kTemporaryMark and six characters.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = target + std::string(platform::kTemporaryMark);
  return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

class WholeFileCrash : public testing::InProcessApp,
                       public ::testing::WithParamInterface<std::string> {
 protected:
  WholeFileCrash() : trial_(dir_ / "trial"), scratch_(console_) {}

  const Operation& Op() {
    if (!op_) {
      const std::string& name = GetParam();
      const std::map<std::string, std::function<Operation()>> table = {
          {"save_as", SaveAs},
          {"genre_add", GenreAdd},
          {"genre_rename", GenreRename},
          {"genre_delete", GenreDelete},
          {"rfconv", Rfconv},
          {"printer_spool", [this] { return Spool(print_); }},
          {"append", Append},
          {"overwrite", Overwrite},
      };
      op_ = table.at(name)();
    }
    return *op_;
  }

  // The trial directory, emptied and given the files the operation starts from.
  const std::string& NewTrial(int variant) {
    std::filesystem::remove_all(trial_);
    std::filesystem::create_directory(trial_);
    for (const auto& [name, bytes] : Op().before(variant))
      testing::WriteBytes(trial_ + "/" + name, bytes);
    return trial_;
  }

  std::unique_ptr<Child> Spawn(const std::string& trial, int variant) {
    const Operation& op = Op();
    return testing::SpawnChild(
        [this, &op, trial, variant] { return op.run(app_, trial, variant); });
  }

  State ReadAll(const std::string& trial) {
    State contents;
    for (const Watched& w : Op().watched)
      contents[w.name] = ReadBack(scratch_, trial, w);
    return contents;
  }

  // Runs the operation to its end in both variants: the files before and after, how long it
  // takes from its start to its end, and how many system calls it makes meanwhile, which the
  // kills are spread over.
  void MakeReferences() {
    traced = false;
    if (GetParam() == "printer_spool") {
      ASSERT_NO_FATAL_FAILURE(CountPages());
    }
    for (int variant : {0, 1}) {
      SCOPED_TRACE(Op().name + " run to its end, variant " + std::to_string(variant));
      before_[variant] = ReadAll(NewTrial(variant));
      // The middle one of three runs: the parent may hear of the start late, and a flush may
      // wait long for a disk that others use.
      std::array<std::chrono::steady_clock::duration, 3> runs{};
      for (auto& run : runs) {
        auto child = Spawn(NewTrial(variant), variant);
        ASSERT_TRUE(child->WaitForStart());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(child->WaitFor(kDone));
        run = std::chrono::steady_clock::now() - start;
        const Outcome outcome = child->Wait();
        ASSERT_FALSE(outcome.killed);
        ASSERT_EQ(outcome.status, 0);
      }
      std::sort(runs.begin(), runs.end());
      duration_[variant] = runs[1];
      after_[variant] = ReadAll(trial_);
      ASSERT_NO_FATAL_FAILURE(Op().made(before_[variant], after_[variant], variant));
      ASSERT_NO_FATAL_FAILURE(ExpectNothingStray(trial_, variant, true));

      traced = true;
      auto counted = Spawn(NewTrial(variant), variant);
      ASSERT_TRUE(counted->WaitForStart());
      const Outcome untouched = counted->Trace(0, calls_[variant]);
      traced = false;
      ASSERT_EQ(untouched.status, 0);
      ASSERT_TRUE(ReadAll(trial_) == after_[variant]) << "a traced run ends elsewhere";
    }
  }

  // The pages the list fills: the first count whose page questions the job asks exactly.
  void CountPages() {
    for (print_.pages = 1; print_.pages <= 20; ++print_.pages) {
      auto child = Spawn(NewTrial(0), 0);
      ASSERT_TRUE(child->WaitForStart());
      if (child->Wait().status == 0)
        return;
    }
    FAIL() << "the list did not end within 20 pages";
  }

  // Besides the files the operation starts with or ends with, only a temporary of a file being
  // replaced may be left, and none once it ended: a name that the program never opens and that
  // the file dialog's "*.DB" never offers.
  void ExpectNothingStray(const std::string& trial, int variant, bool ended) {
    std::set<std::string> known;
    for (const auto& [name, bytes] : Op().before(variant))
      known.insert(name);
    for (const auto& [name, content] : after_[variant]) {
      if (content)
        known.insert(name);
    }
    for (const auto& entry : std::filesystem::directory_iterator(trial)) {
      const std::string name = entry.path().filename().string();
      if (known.count(name))
        continue;
      bool temporary = false;
      for (const Watched& w : Op().watched)
        temporary = temporary || IsTemporaryOf(name, w.name);
      EXPECT_TRUE(temporary) << "a stray file " << name;
      EXPECT_FALSE(temporary && ended) << "the temporary " << name << " outlived the operation";
      temporaries_ += temporary ? 1 : 0;
    }
  }

  // What a trial leaves: each file as before or as after, as the child got, and nothing else.
  // Counts the trials that left every file as before, and as after.
  void ExpectCompleteFiles(const std::string& trial, int variant, const Outcome& outcome) {
    const auto now = ReadAll(trial);
    const bool ended = outcome.Reached(kDone);
    for (const Watched& w : Op().watched) {
      SCOPED_TRACE(w.name);
      const auto& was = before_[variant][w.name];
      const auto& will = after_[variant][w.name];
      const auto& is = now.at(w.name);
      if (w.reading == Reading::kSpool) {
        // Compared as booleans: a failure printing the streams would hide the message.
        const std::string spooled = is.value_or("");
        EXPECT_TRUE(spooled.starts_with(was.value_or("")))
            << "the spool lost what it held: " << Describe(is);
        EXPECT_TRUE(will->starts_with(spooled)) << "the spool holds what the job did not print";
      } else {
        EXPECT_TRUE(is == was || is == will) << "holds " << Describe(is) << "; before "
                                             << Describe(was) << ", after " << Describe(will);
      }
      if (ended) {
        EXPECT_TRUE(is == will) << "not the complete new file after the operation ended";
      }
    }
    ExpectNothingStray(trial, variant, ended);
    landed_as_before_ += now == before_[variant] ? 1 : 0;
    landed_as_after_ += now == after_[variant] ? 1 : 0;
  }

  const std::string trial_;
  App scratch_;  // reads the genre list as the program does
  PrintList print_;
  std::optional<Operation> op_;
  std::array<State, 2> before_, after_;
  std::array<std::chrono::steady_clock::duration, 2> duration_{};
  std::array<int, 2> calls_{};
  int landed_as_before_ = 0, landed_as_after_ = 0, temporaries_ = 0;
};

// The moments are spread over one and a half times the operation's length, so that some kills
// come while it reads, some while it writes and some after its end, which are no kills: the
// trials go on until enough kills landed. The files change only in system calls, and kills
// after a random one of them meet the short states between two calls as often as the long
// ones. Every second trial is of variant 1.
TEST_P(WholeFileCrash, KillsAtRandomMoments) {
  ASSERT_NO_FATAL_FAILURE(MakeReferences());
  const std::uint32_t seed =
      BaseSeed() +
      static_cast<std::uint32_t>(std::find(kOperations.begin(), kOperations.end(), GetParam()) -
                                 kOperations.begin());
  std::mt19937 random(seed);
  int trials = 0, timed_kills = 0, traced_trials = 0, traced_kills = 0;
  for (int t = 0; !HasFailure(); ++t) {
    // An operation shorter than the parent's wake-up ends before most kills: it gets no more
    // than twice the trials.
    traced = timed_kills == kTimedKills || t >= 2 * kTimedKills;
    // The calls of a run vary a little (the memory it asks the system for depends on what
    // the parent did before), so one may end before the call chosen.
    if (traced && (traced_kills == kTracedKills || traced_trials == 2 * kTracedKills))
      break;
    traced_trials += traced ? 1 : 0;
    const int variant = t % 2;
    std::string moment;
    std::chrono::microseconds wait{};
    int kill_at = 0;
    if (traced) {
      kill_at = std::uniform_int_distribution<int>(1, calls_[variant])(random);
      moment = "system call " + std::to_string(kill_at) + " of " + std::to_string(calls_[variant]);
    } else {
      const auto spread =
          std::chrono::duration_cast<std::chrono::microseconds>(duration_[variant]) * 3 / 2;
      wait = std::chrono::microseconds(
          std::uniform_int_distribution<std::int64_t>(0, spread.count())(random));
      moment = std::to_string(wait.count()) + " us";
    }
    SCOPED_TRACE(Op().name + " with seed " + std::to_string(seed) +
                 " (RF_CRASH_SEED=" + std::to_string(BaseSeed()) + "), trial " + std::to_string(t) +
                 ", variant " + std::to_string(variant) + ", killed after " + moment);
    const std::string& trial = NewTrial(variant);
    auto child = Spawn(trial, variant);
    ASSERT_TRUE(child->WaitForStart());
    Outcome outcome;
    if (traced) {
      int calls = 0;
      outcome = child->Trace(kill_at, calls);
    } else {
      std::this_thread::sleep_for(wait);
      child->Kill();
      outcome = child->Wait();
    }
    ++trials;
    if (outcome.killed) {
      ++(traced ? traced_kills : timed_kills);
    } else {
      EXPECT_EQ(outcome.status, 0);
    }
    ExpectCompleteFiles(trial, variant, outcome);
  }
  traced = false;
  std::cout << Op().name << ": " << trials << " trials, " << timed_kills
            << " killed at a moment within "
            << std::chrono::duration_cast<std::chrono::microseconds>(duration_[0]).count()
            << " and "
            << std::chrono::duration_cast<std::chrono::microseconds>(duration_[1]).count()
            << " us and " << traced_kills << " after one of " << calls_[0] << " and " << calls_[1]
            << " system calls; every file as before " << landed_as_before_ << ", as after "
            << landed_as_after_ << ", mixed " << trials - landed_as_before_ - landed_as_after_
            << "; temporaries left " << temporaries_ << "\n";
}

INSTANTIATE_TEST_SUITE_P(Operations, WholeFileCrash, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace rf::acceptance
