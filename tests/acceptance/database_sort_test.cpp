// Sorting the database as a collector does it: at once with command 23, or after every entry
// once command 231 has asked for it; and what the file holds afterwards, byte for byte.
#include <regex>

#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

// While the sort runs, its text follows the base title directly, without the " - [" that Title and
// the open database have.
const std::string kSortTitle = kBaseTitle + "SORTIERE DATENBANK  - [NEU.DB]...";
// The title is checked before the notice is confirmed, so it must still name the sort while the
// notice is up. InMainWindow then checks that the usual title has come back.
const std::string kSorted =
    "expect title " + Quote(kSortTitle) + "\n" + ConfirmNotice("Datensätze wurden sortiert!");

// Opens NEU.DB made from `file`, plays `steps` in the main window and ends there.
acceptance::Run InMainWindow(const TempDir& dir, const std::string& file,
                             const std::string& steps) {
  // The file must be on disk before the program starts: OpenDatabase would otherwise create an
  // empty NEU.DB.
  dir.Write("NEU.DB", file);
  return RunRfwin(dir.path(),
                  OpenDatabase("neu") + steps + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

// The time of day the sort writes before and after its work.
std::vector<std::string> ClockLines(const acceptance::Run& run) {
  static const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
  std::vector<std::string> lines;
  for (const std::string& line : TraceLines(run)) {
    // The whole line has to be a time. A line that merely contains one is not counted, which
    // matters because the tests compare the exact number of lines.
    if (std::regex_match(line, clock))
      lines.push_back(line);
  }
  return lines;
}

TEST(DatabaseSort, OrdersByMediumArtistAndTitleWithAToZFolded) {
  // Each record has its own value in wert, so the comparison of the file shows that whole records
  // were moved and not just their three key fields.
  const Disc mc{.medium = "MC", .artist = "Quirl", .title = "X", .wert = 1};
  const Disc small{.medium = "CD", .artist = "oktan", .title = "Y", .wert = 2};
  const Disc capital{.medium = "CD", .artist = "OKTAN", .title = "A", .wert = 3};
  const Disc blank{.medium = "", .artist = "Z", .title = "Z", .wert = 4};
  TempDir dir;
  const acceptance::Run run =
      InMainWindow(dir, File({mc, small, capital, blank}), "menu 23\n" + kSorted);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The empty medium comes first, then CD before MC. The two CDs have the same artist once a to z
  // are folded, so the titles decide: A before Y, although "Y" stood first in the file.
  EXPECT_EQ(dir.Read("NEU.DB"), File({blank, capital, small, mc}));
  // Nothing is left beside it, and a sort keeps no backup.
  EXPECT_FALSE(dir.Exists("PROBE.TMP"));
  EXPECT_FALSE(dir.Exists("DATEI.BAK"));
  EXPECT_EQ(ClockLines(run).size(), 2u) << run.trace;
}

TEST(DatabaseSort, KeysCompareByCodeAfterFoldingAToZOnly) {
  // In the second case ä comes before Ä and both after Z, which is their order in code page 437
  // (132 and 142, Z is 90). Folding umlauts too would make the two equal, and sorting by a German
  // alphabet would put them near A.
  const struct {
    const char* name;
    std::vector<Disc> file, sorted;
  } cases[] = {
      {"a blank sorts before the separator",
       {{.medium = "CD", .artist = "AB", .title = "T"},
        {.medium = "CD", .artist = "AB C", .title = "T"}},
       {{.medium = "CD", .artist = "AB C", .title = "T"},
        {.medium = "CD", .artist = "AB", .title = "T"}}},
      {"umlauts keep their code, behind every letter",
       {{.medium = "LP", .artist = "Ärzte", .title = "T"},
        {.medium = "LP", .artist = "Zappa", .title = "T"},
        {.medium = "LP", .artist = "ärzte", .title = "T"}},
       {{.medium = "LP", .artist = "Zappa", .title = "T"},
        {.medium = "LP", .artist = "ärzte", .title = "T"},
        {.medium = "LP", .artist = "Ärzte", .title = "T"}}},
      {"trailing blanks do not count, the title decides",
       {{.medium = "CD", .artist = "Abc", .title = "B"},
        {.medium = "CD", .artist = "ABC  ", .title = "A"}},
       {{.medium = "CD", .artist = "ABC  ", .title = "A"},
        {.medium = "CD", .artist = "Abc", .title = "B"}}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::string file, sorted;
    for (const Disc& d : c.file)
      file += Bytes(Record(d));
    for (const Disc& d : c.sorted)
      sorted += Bytes(Record(d));
    const acceptance::Run run = InMainWindow(dir, file, "menu 23\n" + kSorted);
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
    EXPECT_EQ(dir.Read("NEU.DB"), sorted) << c.name;
  }
}

TEST(DatabaseSort, SortingTwiceGivesTheFileOfSortingOnce) {
  std::string file;
  // Spelling repeats every 3 records, number every 5 and medium every 2. Records 1 and 11, for
  // example, are both CDs with the key "band 1" but are spelled "BAND 1" and "band 1"; their
  // different wert shows if they change places.
  for (int n = 1; n <= 40; ++n) {
    // Keys that are equal a-z folded, in several spellings, among others.
    const std::string artist = (n % 3 == 0   ? "Band "
                                : n % 3 == 1 ? "BAND "
                                             : "band ") +
                               std::to_string(n % 5);
    file +=
        Bytes(Record({.medium = n % 2 ? "CD" : "LP", .artist = artist, .title = "T", .wert = n}));
  }
  TempDir once, twice;
  ASSERT_EQ(InMainWindow(once, file, "menu 23\n" + kSorted).exitStatus, 0);
  const acceptance::Run run =
      InMainWindow(twice, file, "menu 23\n" + kSorted + "menu 23\n" + kSorted);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // This makes sure that the sort had something to do; with a file already in order the next
  // comparison would prove little.
  EXPECT_NE(once.Read("NEU.DB"), file);
  // Records with equal keys must come out of the second sort in the order the first one gave them.
  EXPECT_EQ(twice.Read("NEU.DB"), once.Read("NEU.DB"));
}

TEST(DatabaseSort, OneRecordIsLeftAsItIsWithoutANotice) {
  TempDir dir;
  // A partial record behind it shows that the file is not rewritten.
  const std::string file = File({{.medium = "MC", .artist = "A", .title = "T"}}) + "xyz";
  // No notice is expected, so the main window must be back at once after the command.
  const acceptance::Run run = InMainWindow(dir, file, "menu 23\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), file);
  EXPECT_FALSE(dir.Exists("PROBE.TMP"));
  // The sort has written its starting time but ends before the second one, because a single record
  // needs no work.
  EXPECT_EQ(ClockLines(run).size(), 1u) << run.trace;
}

TEST(DatabaseSort, WithoutADatabaseItSaysSo) {
  TempDir dir;
  const acceptance::Run run = RunRfwin(
      dir.path(), "menu 23\n" +
                      ConfirmError("Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem "
                                   "Menüpunkt <DATEI-NEU> eine neue Datei an oder öffnen Sie eine "
                                   "Datei!") +
                      ExpectMainWindow());
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Without a database the command stops at the error box, before even the starting time is
  // written.
  EXPECT_TRUE(ClockLines(run).empty()) << run.trace;
}

TEST(DatabaseSort, AFailureShowsTheFileAndKeepsTheDatabaseOpenAndWhole) {
  TempDir dir;
  // A directory where the work file belongs cannot be removed or written.
  std::filesystem::create_directory(dir / "PROBE.TMP");
  const std::string file = File({{.medium = "LP", .artist = "B", .title = "T"},
                                 {.medium = "CD", .artist = "A", .title = "T"}});
  // The number 3 in the entry dialog is the next free record after the two in the file, so the
  // database was opened again with its right length.
  const acceptance::Run run = InMainWindow(
      dir, file,
      "menu 23\n" +
          ConfirmError(
              "Die Datei <PROBE.TMP> konnte nicht bearbeitet werden:\r\nIst ein Verzeichnis") +
          ExpectMainWindow(DatabaseTitle("NEU.DB")) +
          // The database is still open under its name: the next carrier is appended to it.
          "key F4\nexpect dialog \"PLATTENEINGABE\"\nexpect text 100 \" 3\"\nclick 102\n" +
          EnterDisc("C", "T") + "close\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // B still stands before A: the failed sort has changed nothing, and the new record follows the
  // old ones.
  EXPECT_EQ(dir.Read("NEU.DB"),
            file + Bytes(Record({.medium = "LP", .artist = "C", .title = "T"})));
}

// Command 231 asks for a sort after every entry; command 23 sorts at once and ends that.
TEST(DatabaseSort, APendingSortFollowsEveryEntryUntilCommand23) {
  const Disc zappa{.medium = "LP", .artist = "Zappa", .title = "Joe"};
  const Disc abba{.medium = "LP", .artist = "Abba", .title = "Gold"};
  const Disc mann{.medium = "LP", .artist = "Mann", .title = "Eins"};
  const Disc berg{.medium = "LP", .artist = "Berg", .title = "Zwei"};
  const auto entry = [](const Disc& d) {
    return "key F4\nexpect dialog \"PLATTENEINGABE\"\nclick 102\n" + EnterDisc(d.artist, d.title) +
           "close\n";
  };
  TempDir dir;
  // Starting from Zappa, the entry of Abba is sorted to Abba, Zappa and that of Mann to Abba,
  // Mann, Zappa. Command 23 sorts once more and ends the pending sort, so no notice is expected
  // after Berg.
  const acceptance::Run run = InMainWindow(dir, File({zappa}),
                                           "menu 231\n" + entry(abba) + kSorted + entry(mann) +
                                               kSorted + "menu 23\n" + kSorted + entry(berg));
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Berg is last although it belongs behind Abba, which shows that the last entry was only
  // appended.
  EXPECT_EQ(dir.Read("NEU.DB"), File({abba, mann, zappa, berg}));
}

TEST(DatabaseSort, WithoutAPendingSortTheEntryLeavesTheOrder) {
  TempDir dir;
  const Disc zappa{.medium = "LP", .artist = "Zappa", .title = "Joe"};
  const acceptance::Run run = InMainWindow(dir, File({zappa}),
                                           "key F4\nexpect dialog \"PLATTENEINGABE\"\nclick 102\n" +
                                               EnterDisc("Abba", "Gold") + "close\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // Abba stays behind Zappa. This is the counterpart of the test above: an entry alone never
  // starts a sort.
  EXPECT_EQ(dir.Read("NEU.DB"), File({zappa, {.medium = "LP", .artist = "Abba", .title = "Gold"}}));
}

}  // namespace
}  // namespace rf::acceptance
