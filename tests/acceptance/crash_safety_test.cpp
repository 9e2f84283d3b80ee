// Deleting a record, sorting the database and importing carriers from a CSV file, killed with
// SIGKILL in a child process: right after each step of the file replacement, at moments spread over
// the whole operation, and after every system call from the flush of the new file on. Whenever the
// kill comes, the database's name must hold the whole old file or the whole new one, and DATEI.BAK
// the backup from before or the whole old database; a copy of the backup that a kill leaves goes
// with the next delete.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "exchange/csv_import.h"
#include "platform/files.h"
#include "records/database_sort.h"
#include "records/record_delete.h"
#include "store/file_replacement.h"
#include "store/replacement_steps.h"
#include "tests/acceptance/crash_trials_support.h"
#include "tests/acceptance/record_files_support.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::records {
namespace {

using store::kBackupFileName;
using store::ObserveReplacementSteps;
using store::ReplacementStep;
using testing::Child;
using testing::Contents;
using testing::File;
using testing::kDone;
using testing::kStarted;
using testing::Outcome;
using testing::Report;
using testing::Scrambled;

constexpr int kRecords = testing::kSanitized ? 1000 : 3000;
constexpr int kDeleted = kRecords / 2;
constexpr char kName[] = "SAMMLUNG.DB";

enum class Operation { kDelete, kSort, kImport };

std::string OperationName(Operation op) {
  switch (op) {
    case Operation::kDelete:
      return "delete";
    case Operation::kSort:
      return "sort";
    case Operation::kImport:
      return "import";
  }
  return "?";
}

// The delete and the import keep the database before them as DATEI.BAK; the sort keeps none.
bool KeepsBackup(Operation op) {
  return op != Operation::kSort;
}

constexpr int kImported = kRecords / 10;

// The carriers the import brings, none of them stored already.
std::string ImportedCsv() {
  std::string csv = "Medium;Interpret;Titel;Wert\r\n";
  for (int n = 1; n <= kImported; ++n)
    csv += "LP;Neu " + std::to_string(n) + ";Importiert;" + std::to_string(n) + ",50\r\n";
  return csv;
}

void PrintTo(Operation op, std::ostream* out) {
  *out << OperationName(op);
}

std::string StepName(ReplacementStep step) {
  switch (step) {
    case ReplacementStep::kWorkFileFlushed:
      return "the flush of PROBE.TMP";
    case ReplacementStep::kBackupInPlace:
      return "the backup";
    case ReplacementStep::kRenamed:
      return "the rename";
  }
  return "?";
}

char StepByte(ReplacementStep step) {
  return static_cast<char>('0' + static_cast<int>(step));
}

bool Reached(const Outcome& outcome, ReplacementStep step) {
  return outcome.Reached(StepByte(step));
}

// What a child is to do at the steps: kill itself after one, or from the flush on stop at
// every system call for its parent, which kills it at the one it chooses.
struct Plan {
  std::optional<ReplacementStep> kill_at;
  bool traced = false;
};

// The child's side of the seam: a plain function pointer, so its plan is a global.
Plan plan;

void Observe(ReplacementStep step) {
  Report(StepByte(step));
  if (plan.traced && step == ReplacementStep::kWorkFileFlushed)
    testing::WaitForTracer();
  if (plan.kill_at == step)
    ::raise(SIGKILL);
}

// Every trial runs in the same directory under the fixture's, emptied and given the database
// and, when asked, a backup from an earlier delete. Both are links to files made once and
// synced, so that a trial costs what the operation writes; a file replaced under its name never
// changes its links, and a change in place would show in the trial's own comparison.
class CrashSafety : public testing::InProcessApp {
 protected:
  CrashSafety() : records_(Scrambled(kRecords)), old_(File(records_)), trial_(dir_ / "trial") {
    platform::WriteFileAtomically(dir_ / "old.db", old_);
    platform::WriteFileAtomically(dir_ / "earlier.bak", earlier_backup_);
    std::filesystem::create_directory(trial_);
  }

  const std::string& NewTrial(bool with_backup) {
    for (const auto& left : std::filesystem::directory_iterator(trial_))
      std::filesystem::remove(left.path());
    std::filesystem::create_hard_link(dir_ / "old.db", trial_ + "/" + kName);
    if (with_backup)
      std::filesystem::create_hard_link(dir_ / "earlier.bak", trial_ + "/DATEI.BAK");
    return trial_;
  }

  // A child that runs `op` on the database in `trial` as `how` says.
  std::unique_ptr<Child> Spawn(Operation op, const std::string& trial, Plan how = {}) {
    return testing::SpawnChild([this, op, trial, how] { return RunChild(op, trial, how); });
  }

  // The operation run once to its end in a fresh directory: the new file every trial compares
  // with, and how long the operation takes, which the random kills spread over.
  void MakeReference(Operation op) {
    const std::string& trial = NewTrial(true);
    auto child = Spawn(op, trial);
    ASSERT_TRUE(child->WaitForStart());
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = child->Wait();
    duration_ = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(outcome.killed);
    ASSERT_EQ(outcome.status, 0);
    ASSERT_TRUE(outcome.Reached(kDone));
    new_ = Contents(trial + "/" + kName).value_or("");
    const std::optional<std::string> backup = Contents(trial + "/DATEI.BAK");
    if (op == Operation::kImport) {
      ASSERT_TRUE(new_.size() == old_.size() + kImported * kRecordLength && new_.starts_with(old_))
          << "the import left " << new_.size() / kRecordLength << " records";
      ASSERT_TRUE(backup == old_) << "DATEI.BAK is not the database before the import";
    } else if (op == Operation::kDelete) {
      std::vector<int> kept;
      for (int n = 1; n <= kRecords; ++n) {
        if (n != kDeleted)
          kept.push_back(n);
      }
      // Compared as booleans: a failure printing megabytes would hide the message.
      ASSERT_TRUE(new_ == testing::FileOf(records_, kept))
          << "the delete left " << new_.size() / kRecordLength << " records";
      ASSERT_TRUE(backup == old_) << "DATEI.BAK is not the database before the delete";
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectSortedRecords(new_));
      ASSERT_TRUE(backup == earlier_backup_) << "the sort touched the backup";
    }
  }

  // The checks after a child ended in `trial`, with or without a backup from before.
  void ExpectCompleteFiles(Operation op, const std::string& trial, bool had_backup,
                           const Outcome& outcome) {
    const std::string database_path = trial + "/" + kName;
    const std::optional<std::string> db = Contents(database_path);
    ASSERT_TRUE(db) << "no file under the database's name";
    const bool db_old = *db == old_;
    const bool db_new = *db == new_;
    EXPECT_TRUE(db_old || db_new) << "the database holds " << db->size() / kRecordLength
                                  << " records and " << db->size() % kRecordLength
                                  << " bytes more; the old one " << kRecords << ", the new one "
                                  << new_.size() / kRecordLength;

    const std::optional<std::string> backup = Contents(trial + "/DATEI.BAK");
    const bool backup_earlier = had_backup && backup == earlier_backup_;
    const bool backup_old = backup == old_;
    if (backup) {
      EXPECT_EQ(backup->size() % kRecordLength, 0u) << "DATEI.BAK ends in part of a record";
      // A backup that is a second name of the database's file would change with it.
      EXPECT_FALSE(std::filesystem::equivalent(trial + "/DATEI.BAK", trial + "/" + kName))
          << "DATEI.BAK is the database's own file";
      EXPECT_TRUE(backup_earlier || (KeepsBackup(op) && backup_old))
          << "DATEI.BAK holds " << backup->size() / kRecordLength
          << " records, neither the backup from before nor the old database";
    } else {
      EXPECT_FALSE(had_backup) << "the backup from before is gone";
    }

    if (KeepsBackup(op)) {
      EXPECT_TRUE(!db_new || backup_old) << "the database was replaced before its backup";
      if (db_old && backup_old) {
        EXPECT_TRUE(Contents(trial + "/PROBE.TMP") == new_)
            << "the backup was replaced before the new database was written whole";
      }
    }
    // What the child had done by its last report stays done; what it had not begun stays undone.
    if (Reached(outcome, ReplacementStep::kRenamed) || outcome.Reached(kDone)) {
      EXPECT_TRUE(db_new) << "the database is not the new one after the rename";
    }
    if (Reached(outcome, ReplacementStep::kBackupInPlace)) {
      EXPECT_TRUE(backup_old) << "DATEI.BAK is not the old database after it was put in place";
    }
    if (!Reached(outcome, ReplacementStep::kWorkFileFlushed) && !outcome.Reached(kDone)) {
      EXPECT_TRUE(db_old) << "the database changed before the new one was on the disk";
      EXPECT_TRUE(had_backup ? backup_earlier : !backup) << "the backup changed too early";
    }
  }

  const std::vector<Carrier> records_;
  const std::string old_;
  const std::string earlier_backup_ = File(Scrambled(7));
  std::string new_;
  std::chrono::steady_clock::duration duration_{};

 private:
  // The sorted file holds the old records, each once, in medium, artist, title order with a
  // to z folded.
  void ExpectSortedRecords(const std::string& file) {
    ASSERT_EQ(file.size(), old_.size());
    ASSERT_TRUE(file != old_) << "the generated records were in order already";
    std::vector<std::string> before, after;
    for (std::size_t at = 0; at < file.size(); at += kRecordLength) {
      before.push_back(old_.substr(at, kRecordLength));
      after.push_back(file.substr(at, kRecordLength));
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    ASSERT_TRUE(after == before) << "the sorted file does not hold the old records";
    auto key = [&](int n) {
      const Carrier record = acceptance::RecordAt(file, n);
      std::array<std::string, 3> parts = {record.Text(kTontraeger), record.Text(kInterpret),
                                          record.Text(kTitel)};
      for (std::string& part : parts) {
        for (char& c : part) {
          if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        }
      }
      return parts;
    };
    for (int n = 1; n < kRecords; ++n)
      ASSERT_LE(key(n), key(n + 1)) << "records " << n << " and " << n + 1 << " out of order";
  }

  int RunChild(Operation op, const std::string& trial, Plan how) {
    platform::ChangeDirectory(trial);
    app_.shell.databaseName = kName;
    app_.shell.databaseDirectory = std::filesystem::canonical(trial).string();
    DatenbankOeffnen(app_.database, kName);
    if (op == Operation::kSort) {
      // The sort ends with its notice, which the headless display confirms.
      testing::StartChildDisplay(app_, acceptance::ConfirmNotice("Datensätze wurden sortiert!"),
                                 "sort.txt");
    }
    // The import is checked before the trial begins: what is killed is the writing.
    const exchange::ImportPlan import = op == Operation::kImport
                                            ? exchange::PlanImport(app_.database, ImportedCsv())
                                            : exchange::ImportPlan{};
    plan = how;
    ObserveReplacementSteps(Observe);
    Report(kStarted);
    if (op == Operation::kDelete)
      SatzLoeschen(app_, kDeleted, app_.buffers.Maskensatz);
    else if (op == Operation::kImport)
      exchange::ImportAusfuehren(app_.database, import, "Rock");
    else
      DatenbankSortieren(app_);
    Report(kDone);
    return 0;
  }

  const std::string trial_;
};

TEST_F(CrashSafety, KilledRightAfterEachStep) {
  const struct {
    Operation op;
    ReplacementStep step;
    bool reached;  // the operation gets to the step, and the child dies there
    bool db_new;
    bool backup_old;
  } cases[] = {
      {Operation::kDelete, ReplacementStep::kWorkFileFlushed, true, false, false},
      {Operation::kDelete, ReplacementStep::kBackupInPlace, true, false, true},
      {Operation::kDelete, ReplacementStep::kRenamed, true, true, true},
      {Operation::kSort, ReplacementStep::kWorkFileFlushed, true, false, false},
      {Operation::kSort, ReplacementStep::kBackupInPlace, false, true, false},
      {Operation::kSort, ReplacementStep::kRenamed, true, true, false},
      {Operation::kImport, ReplacementStep::kWorkFileFlushed, true, false, false},
      {Operation::kImport, ReplacementStep::kBackupInPlace, true, false, true},
      {Operation::kImport, ReplacementStep::kRenamed, true, true, true},
  };
  for (Operation op : {Operation::kDelete, Operation::kSort, Operation::kImport}) {
    ASSERT_NO_FATAL_FAILURE(MakeReference(op));
    for (const auto& c : cases) {
      if (c.op != op)
        continue;
      SCOPED_TRACE(OperationName(op) + " killed after " + StepName(c.step));
      const std::string& trial = NewTrial(true);
      auto child = Spawn(op, trial, {.kill_at = c.step});
      ASSERT_TRUE(child->WaitForStart());
      const Outcome outcome = child->Wait();
      EXPECT_EQ(outcome.killed, c.reached);
      EXPECT_EQ(Reached(outcome, c.step), c.reached);
      if (!c.reached) {
        EXPECT_EQ(outcome.status, 0);
      }
      ExpectCompleteFiles(op, trial, true, outcome);
      EXPECT_TRUE(Contents(trial + "/" + kName) == (c.db_new ? new_ : old_))
          << "the database is not the " << (c.db_new ? "new" : "old") << " one";
      EXPECT_TRUE(Contents(trial + "/DATEI.BAK") == (c.backup_old ? old_ : earlier_backup_))
          << "DATEI.BAK is not " << (c.backup_old ? "the old database" : "the backup before");
    }
  }
}

// The names in `trial` of the temporaries that DATEI.BAK's copy is written to before it takes
// the backup's name: the backup's name, platform::kTemporaryMark and six characters.
std::vector<std::string> BackupCopiesIn(const std::string& trial) {
  const std::string prefix = std::string(kBackupFileName) + std::string(platform::kTemporaryMark);
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(trial)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
      copies.push_back(name);
  }
  return copies;
}

class CrashSafetyOf : public CrashSafety, public ::testing::WithParamInterface<Operation> {
 protected:
  // Nothing reads the copy that a kill leaves half-made or whole beside DATEI.BAK, but a
  // database each, they would pile up crash after crash: the next delete's backup, complete on
  // the disk, takes them away. Files of the user's with names like them stay.
  void ExpectTheNextDeleteTakesAway(const std::string& trial, const std::string& left) {
    SCOPED_TRACE("the next delete after " + left + " was left");
    const std::vector<std::string> kept = {"DATEI.BAK.alt", "DATEI.BAK.1234567",
                                           "datei.bak.Ab12Cd"};
    for (const std::string& name : kept)
      testing::WriteBytes(trial + "/" + name, "von Hand");
    const std::optional<std::string> database = Contents(trial + "/" + kName);
    auto child = Spawn(Operation::kDelete, trial);
    ASSERT_TRUE(child->WaitForStart());
    ASSERT_EQ(child->Wait().status, 0);
    EXPECT_TRUE(BackupCopiesIn(trial).empty()) << left << " is still there";
    EXPECT_TRUE(Contents(trial + "/DATEI.BAK") == database)
        << "DATEI.BAK is not the database before the delete";
    for (const std::string& name : kept)
      EXPECT_TRUE(Contents(trial + "/" + name) == "von Hand") << name << " was not kept";
  }
};

// The kills are spread over one and a half times the operation's length, so that some come
// while the keys are read and the work file is written, some between the steps and some after
// the end. Every second trial starts without a backup from before.
TEST_P(CrashSafetyOf, KillsAtRandomMoments) {
  constexpr int kTrials = testing::kSanitized ? 50 : 100;
  const Operation op = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeReference(op));
  const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(duration_) * 3 / 2;
  std::mt19937 random(op == Operation::kDelete ? 4711u : 815u);
  std::uniform_int_distribution<std::int64_t> delay(0, spread.count());
  // Where the kills came: by the last thing the child reported.
  std::array<int, 6> landed{};  // started, flushed, backup, renamed, done, not killed
  for (int t = 0; t < kTrials && !HasFailure(); ++t) {
    const bool had_backup = t % 2 == 0;
    const std::string& trial = NewTrial(had_backup);
    const std::chrono::microseconds wait(delay(random));
    SCOPED_TRACE(OperationName(op) + " trial " + std::to_string(t) + " killed after " +
                 std::to_string(wait.count()) + " us");
    auto child = Spawn(op, trial);
    ASSERT_TRUE(child->WaitForStart());
    std::this_thread::sleep_for(wait);
    child->Kill();
    const Outcome outcome = child->Wait();
    if (!outcome.killed) {
      EXPECT_EQ(outcome.status, 0);
      ++landed[5];
    } else {
      const char last = outcome.reported.back();
      ++landed[last == kStarted ? 0 : last == kDone ? 4 : 1 + (last - '0')];
    }
    ExpectCompleteFiles(op, trial, had_backup, outcome);
  }
  std::cout << OperationName(op) << ": " << kTrials << " trials over "
            << std::chrono::duration_cast<std::chrono::microseconds>(duration_).count()
            << " us; killed before the flush " << landed[0] << ", after it " << landed[1]
            << ", after the backup " << landed[2] << ", after the rename " << landed[3]
            << ", after the end " << landed[4] << "; ended by itself " << landed[5] << "\n";
}

// The files change only in system calls: a kill after each of them from the flush on meets
// every state the replacement can leave, the short ones between two calls included, which
// kills at random moments hardly ever hit. The delete is tried with and without a backup from
// before; the sort leaves the backup alone either way.
TEST_P(CrashSafetyOf, KillsAfterEverySystemCallOfTheReplacement) {
  const Operation op = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeReference(op));
  int calls = 0;
  {
    const std::string& trial = NewTrial(true);
    auto child = Spawn(op, trial, {.kill_at = std::nullopt, .traced = true});
    ASSERT_TRUE(child->WaitForStart());
    const Outcome outcome = child->Trace(0, calls);
    ASSERT_FALSE(outcome.killed);
    ASSERT_EQ(outcome.status, 0);
    ASSERT_TRUE(outcome.Reached(kDone));
    ASSERT_GT(calls, 0) << "no system call seen after the flush";
  }
  int ended_by_itself = 0, backup_copies_left = 0;
  for (int k = 1; k <= calls && !HasFailure(); ++k) {
    for (const bool had_backup : {true, false}) {
      if (!had_backup && op == Operation::kSort)
        continue;
      SCOPED_TRACE(OperationName(op) + " killed after system call " + std::to_string(k) +
                   " from the flush on" + (had_backup ? "" : ", no backup before"));
      const std::string& trial = NewTrial(had_backup);
      auto child = Spawn(op, trial, {.kill_at = std::nullopt, .traced = true});
      ASSERT_TRUE(child->WaitForStart());
      int seen = 0;
      const Outcome outcome = child->Trace(k, seen);
      ended_by_itself += outcome.killed ? 0 : 1;
      ExpectCompleteFiles(op, trial, had_backup, outcome);
      const std::vector<std::string> left = BackupCopiesIn(trial);
      // The next delete after every eighth, the first included: each costs a whole delete.
      if (!left.empty() && backup_copies_left++ % 8 == 0)
        ExpectTheNextDeleteTakesAway(trial, left.front());
    }
  }
  if (KeepsBackup(op)) {
    EXPECT_GT(backup_copies_left, 0) << "no kill left a copy of the backup behind";
  } else {
    EXPECT_EQ(backup_copies_left, 0) << "the sort copied the backup";
  }
  std::cout << OperationName(op) << ": killed after each of the " << calls
            << " system calls from the flush on; ended by itself " << ended_by_itself
            << "; a copy of the backup left " << backup_copies_left << " times\n";
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashSafetyOf,
                         ::testing::Values(Operation::kDelete, Operation::kSort,
                                           Operation::kImport),
                         [](const auto& info) { return OperationName(info.param); });

}  // namespace
}  // namespace rf::records
