// Two catalogues on one database: the program that has a database open holds its lock, a second
// one that chooses it gets the box that names it in use and opens nothing, and the lock goes
// with the database through delete, sort and save as. The other catalogue is this test process
// or a child of it holding the lock through the record store, as rfwin does; rfwin is the real
// program or, for the replacements, an App of this process.
#include <unistd.h>

#include <set>

#include "common/carrier.h"
#include "platform/record_file.h"
#include "shell/database_dialogs.h"
#include "store/file_replacement.h"
#include "store/record_store.h"
#include "store/replacement_steps.h"
#include "tests/acceptance/crash_trials_support.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/disk_faults.h"

namespace rf::acceptance {
namespace {

std::string Records(const std::string& prefix, int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    bytes += Bytes(Record({.medium = "CD", .artist = prefix + " " + std::to_string(n)}));
  return bytes;
}

std::string InUse(const std::string& file) {
  return "Die Datei <" + file +
         "> wird gerade von einem anderen Programm benutzt!\r\nBitte schließen Sie die Datei "
         "dort oder wählen Sie eine andere Datei!";
}

// Whether another open file, as a second catalogue would have, can take the lock on `path`.
bool OthersCanLock(const std::string& path) {
  platform::RecordFile other(path, kRecordLength);
  return other.TryLock();
}

TEST(TwoCatalogues, ADatabaseAnotherProgramHoldsOpenIsNamedInUseAndNothingOpens) {
  const struct {
    const char* what;
    std::string before;  // steps that open a database first
  } cases[] = {
      {"no database open", ""},
      {"another database open", OpenDatabase("alt") + ExpectMainWindow(DatabaseTitle("ALT.DB"))},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("NEU.DB", Records("Neu", 2));
    dir.Write("ALT.DB", Records("Alt", 1));
    platform::RecordFile catalogue(dir / "NEU.DB", kRecordLength);
    ASSERT_TRUE(catalogue.TryLock());
    const acceptance::Run run =
        RunRfwin(dir.path(), c.before + OpenDatabase("neu") + ConfirmError(InUse("NEU.DB")) +
                                 ExpectMainWindow());
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.errors;
    EXPECT_EQ(dir.Read("NEU.DB"), Records("Neu", 2)) << c.what;
    EXPECT_EQ(dir.Read("ALT.DB"), Records("Alt", 1)) << c.what;
    EXPECT_TRUE(TraceLinesStartingWith(run, "Datei     : NEU").empty()) << run.trace;
  }
}

TEST(TwoCatalogues, SaveAsOverADatabaseAnotherProgramHoldsOpenKeepsTheOpenOne) {
  TempDir dir;
  dir.Write("ALT.DB", Records("Alt", 2));
  dir.Write("KOPIE.DB", Records("Kopie", 1));
  platform::RecordFile catalogue(dir / "KOPIE.DB", kRecordLength);
  ASSERT_TRUE(catalogue.TryLock());
  const acceptance::Run run =
      RunRfwin(dir.path(), OpenDatabase("alt") + ExpectMainWindow(DatabaseTitle("ALT.DB")) +
                               "menu 13\nfile \"kopie\"\n" +
                               ConfirmError(InUse(RealPath(dir) + "/KOPIE.DB")) +
                               ExpectMainWindow(DatabaseTitle("ALT.DB")));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("KOPIE.DB"), Records("Kopie", 1));
  EXPECT_EQ(dir.Read("ALT.DB"), Records("Alt", 2));
  // No copy was begun beside it.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"ALT.DB", "KOPIE.DB", "drucker.cfg", "drucker.dat",
                                                "musikart.dat"}));
}

// The lock dies with its program: a crash leaves nothing that keeps the database closed.
TEST(TwoCatalogues, OnceTheFirstIsKilledTheSecondOpensTheDatabase) {
  TempDir dir;
  dir.Write("NEU.DB", Records("Neu", 1));
  const std::string path = dir / "NEU.DB";
  auto first = testing::SpawnChild([&path] {
    Database db;
    DatenbankOeffnen(db, path);
    testing::Report(testing::kStarted);
    for (;;)
      ::pause();
    return 0;
  });
  ASSERT_TRUE(first->WaitForStart());
  const acceptance::Run refused = RunRfwin(
      dir.path(), OpenDatabase("neu") + ConfirmError(InUse("NEU.DB")) + ExpectMainWindow());
  EXPECT_EQ(refused.exitStatus, 0) << refused.errors;

  first->Kill();
  EXPECT_TRUE(first->Wait().killed);
  const acceptance::Run opened =
      RunRfwin(dir.path(), OpenDatabase("neu") + ExpectMainWindow(DatabaseTitle("NEU.DB")) +
                               "key F8\nexpect dialog \"PLATTENAUSGABE\"\n"
                               "expect text 111 \"Neu 1\"\nclick 121\n" +
                               ExpectMainWindow(DatabaseTitle("NEU.DB")));
  EXPECT_EQ(opened.exitStatus, 0) << opened.errors;
}

// The replacements and save as, with the App of this process as the first catalogue.
class DatabaseLock : public testing::InProcessApp {
 protected:
  // A record written to the open database is on the disk when the write returns: the file
  // that became the database writes as the database, not as the work file it was.
  void ExpectWritesFlushed() {
    testing::DiskFaults disk;
    disk.Arm();
    SatzSchreiben(app_.database, NaechsterSatz(app_.database),
                  Record({.medium = "LP", .artist = "Neu"}));
    EXPECT_GT(disk.Count(testing::Call::kSync), 0);
  }
};

// Whether another open file could lock the database at each step of the replacement.
std::vector<bool> lockableAtStep;

void LookAtTheLock(store::ReplacementStep) {
  lockableAtStep.push_back(OthersCanLock("NEU.DB"));
}

// Delete keeps a backup and sort does not; either way the database is locked at every step,
// and afterwards the program's lock is on the new file under the database's name.
TEST_F(DatabaseLock, DeleteAndSortKeepTheDatabaseLockedAtEveryStep) {
  OpenDatabase("NEU.DB", Records("Neu", 3));
  for (const store::Backup backup : {store::Backup::kKeep, store::Backup::kNone}) {
    lockableAtStep.clear();
    store::ObserveReplacementSteps(LookAtTheLock);
    store::DatenbankErsetzen(app_.database, backup, [](Database& work) {
      SatzSchreiben(work, 1, Record({.medium = "CD", .artist = "Neu 2"}));
    });
    store::ObserveReplacementSteps(nullptr);
    EXPECT_EQ(lockableAtStep, std::vector<bool>(backup == store::Backup::kKeep ? 3 : 2, false));
    EXPECT_FALSE(OthersCanLock("NEU.DB"));
    EXPECT_EQ(app_.database.file->path(), "NEU.DB");
    EXPECT_EQ(SatzAnzahl(app_.database), 1);
    ExpectWritesFlushed();
  }
  EXPECT_EQ(dir_.Read("NEU.DB"), Records("Neu", 2).substr(kRecordLength) +
                                     Bytes(Record({.medium = "LP", .artist = "Neu"})));
}

// The second catalogue stops once its work file is on the disk, as if the system ran the
// first one meanwhile.
void StopOnceFlushed(store::ReplacementStep step) {
  if (step != store::ReplacementStep::kWorkFileFlushed)
    return;
  testing::Report('F');
  for (;;)
    ::pause();
}

// Two catalogues in one directory deleting at once, each in its own database: the one that comes
// second leaves the first one's PROBE.TMP alone, which would otherwise go and make way for its
// own, with its own records, renamed over the first one's database.
TEST_F(DatabaseLock, ADeleteLeavesTheWorkFileOfAnotherCatalogueAlone) {
  OpenDatabase("NEU.DB", Records("Neu", 3));
  dir_.Write("ALT.DB", Records("Alt", 2));
  std::unique_ptr<testing::Child> second;
  store::DatenbankErsetzen(app_.database, store::Backup::kKeep, [&second](Database& work) {
    SatzSchreiben(work, 1, Record({.medium = "CD", .artist = "Neu 2"}));
    second = testing::SpawnChild([] {
      Database other;
      DatenbankOeffnen(other, "ALT.DB");
      store::ObserveReplacementSteps(StopOnceFlushed);
      try {
        store::DatenbankErsetzen(other, store::Backup::kKeep, [](Database& its_work) {
          SatzSchreiben(its_work, 1, Record({.medium = "CD", .artist = "Alt 2"}));
        });
      } catch (const platform::Failure& failure) {
        return failure.kind() == platform::FailureKind::kInUse ? 3 : 1;
      }
      return 0;
    });
    second->WaitFor('F');
  });
  EXPECT_EQ(dir_.Read("NEU.DB"), Bytes(Record({.medium = "CD", .artist = "Neu 2"})));
  EXPECT_EQ(dir_.Read("DATEI.BAK"), Records("Neu", 3));
  second->Kill();
  const testing::Outcome outcome = second->Wait();
  EXPECT_FALSE(outcome.killed);
  EXPECT_EQ(outcome.status, 3);  // told that the work file is in use
  EXPECT_EQ(dir_.Read("ALT.DB"), Records("Alt", 2));
}

TEST_F(DatabaseLock, SaveAsLocksTheCopyAndLetsTheOldDatabaseGo) {
  OpenDatabase("ALT.DB", Records("Alt", 2));
  StartDisplay("file \"kopie\"\n", "save_as.txt");
  shell::SaveDatabaseAs(app_);
  EXPECT_EQ(app_.shell.databaseName, "KOPIE.DB");
  EXPECT_EQ(app_.database.file->path(), "KOPIE.DB");
  EXPECT_FALSE(OthersCanLock("KOPIE.DB"));
  EXPECT_TRUE(OthersCanLock("ALT.DB"));
  ExpectWritesFlushed();
  EXPECT_EQ(dir_.Read("KOPIE.DB"),
            Records("Alt", 2) + Bytes(Record({.medium = "LP", .artist = "Neu"})));
}

}  // namespace
}  // namespace rf::acceptance
