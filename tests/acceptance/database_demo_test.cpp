// The demo collection a newcomer opens with F3: what its generator writes, and that the
// catalogue opens it.
#include <map>
#include <set>

#include "common/carrier.h"
#include "common/text.h"
#include "tests/acceptance/shell_test_support.h"
#include "tests/support/run_program.h"

namespace rf::acceptance {
namespace {

// Runs the demo generator as a separate program in a temporary directory and checks its output on
// three levels: the raw bytes, the fields of each record, and the catalogue's own view after
// opening the file. The tests share no state: each makes its own directory and generates the
// collection afresh through this helper, which hands back the file's bytes for CarriersOf to cut
// into records.
std::string MakeDemo(const TempDir& dir, const std::string& name) {
  // With exec the generator takes the shell's place, so the status checked below is the
  // generator's own.
  const testing::ProgramRun run = testing::RunCommand(
      dir.path(), "exec '" MAKE_DEMO_COLLECTION "' " + testing::ShellQuoted(dir / name));
  EXPECT_EQ(run.status, 0) << run.errors;
  return dir.Read(name);
}

// Cuts the file by position alone, record n starting at n * kRecordLength. The division drops a
// partial record at the end, so a caller that cares about the exact length must check the size
// itself.
std::vector<Carrier> CarriersOf(const std::string& bytes) {
  std::vector<Carrier> carriers(bytes.size() / kRecordLength);
  for (std::size_t n = 0; n < carriers.size(); ++n)
    bytes.copy(carriers[n].bytes.data(), kRecordLength, n * kRecordLength);
  return carriers;
}

TEST(DemoCollection, IsTheSameOnEveryRun) {
  TempDir dir;
  const std::string first = MakeDemo(dir, "DEMO.DB");
  EXPECT_EQ(first.size(), 300 * kRecordLength);
  EXPECT_EQ(MakeDemo(dir, "NOCHMAL.DB"), first);
}

TEST(DemoCollection, HoldsCarriersAsTheEntryDialogWouldHaveStoredThem) {
  TempDir dir;
  const auto carriers = CarriersOf(MakeDemo(dir, "DEMO.DB"));
  const std::set<std::string> media = {"CD", "LP", "MC", "Single", "MAXI", "MAXI-CD", "DAT"};
  const std::set<std::string> genres = {"Klassik",      "Pop",     "Jazz",      "Rock",
                                        "Deutsch-Rock", "Punk",    "Metal",     "Independent",
                                        "Techno",       "Country", "Folk",      "Rythm & Blues",
                                        "Soul",         "Reggae",  "Tanzmusik", "Volksmusik"};
  // Keys are upper-cased, so titles differing just in case count as duplicates; the bar keeps the
  // three parts from running together.
  std::set<std::string> seen;
  std::map<std::string, int> per_medium;
  int with_umlaut = 0;
  for (const Carrier& c : carriers) {
    const std::string medium = c.Text(kTontraeger), artist = c.Text(kInterpret);
    const std::string title = c.Text(kTitel), year = c.Text(kJahr);
    EXPECT_TRUE(media.contains(medium)) << medium;
    EXPECT_TRUE(genres.contains(c.Text(kMusikart))) << c.Text(kMusikart);
    EXPECT_FALSE(artist.empty());
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(year.size(), 4u);
    EXPECT_EQ(year.find_first_not_of("0123456789"), std::string::npos) << year;
    EXPECT_GT(c.Wert(), 0);
    // The entry dialog refuses a second carrier of the same medium, artist and title.
    EXPECT_TRUE(seen.insert(UpperCase(medium + "|" + artist + "|" + title)).second)
        << medium << " " << artist << " " << title;
    // Tracks fill the first positions without a gap.
    int tracks = 0;
    // The bound is tested first, so Einzeltitel is never asked for a position above kTrackCount.
    while (tracks < kTrackCount && !c.Text(Einzeltitel(tracks + 1)).empty())
      ++tracks;
    EXPECT_GE(tracks, 2) << title;
    // With tracks at 1, 2 and 4 the count stops at 2, and this loop then fails on position 4.
    for (int k = tracks + 1; k <= kTrackCount; ++k)
      EXPECT_EQ(c.Text(Einzeltitel(k)), "") << title;
    ++per_medium[medium];
    // The bytes are ä, ö, ü, Ä, Ö, Ü and ß in code page 437.
    if ((artist + title).find_first_of("\x84\x94\x81\x8e\x99\x9a\xe1") != std::string::npos)
      ++with_umlaut;
  }
  // Each medium was checked against the set above, so equal sizes mean equal sets.
  EXPECT_EQ(per_medium.size(), media.size());  // every medium is there
  EXPECT_GT(with_umlaut, 0);
}

// The demo is opened while another database is already open, so the title has to change to the new
// name.
TEST(DemoCollection, OpensWithF3) {
  TempDir dir;
  MakeDemo(dir, "DEMO.DB");
  const acceptance::Run run =
      RunRfwin(dir.path(), "key F3\nfile \"neu\"\nkey F3\nfile \"DEMO.DB\"\n" +
                               ExpectMainWindow(kBaseTitle + " - [DEMO.DB]"));
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // 300 records of 892 bytes give the 267600 bytes expected here.
  EXPECT_EQ(TraceLinesStartingWith(run, "Dat"),
            (std::vector<std::string>{"Datei     : DEMO.DB", "Dateilänge:  267600 Bytes",
                                      "Datensätze:  300"}));
}

}  // namespace
}  // namespace rf::acceptance
