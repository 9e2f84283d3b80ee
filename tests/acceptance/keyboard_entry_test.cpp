// Carriers typed with the keyboard alone, as a fast typist or a tool types them: Tab from field
// to field replaces what a field showed, the access keys reach their fields, and an edit takes
// no more than its field keeps.
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

// Opens NEU.DB, starts the entry with F4, plays `steps` in the mask and leaves it with Esc.
acceptance::Run Entry(const TempDir& dir, const std::string& steps) {
  return RunRfwin(dir.path(), OpenDatabase("neu") +
                                  "key F4\nexpect dialog \"PLATTENEINGABE\"\nexpect focus 101\n" +
                                  steps + "key Esc\n" + ExpectMainWindow(DatabaseTitle("NEU.DB")));
}

TEST(KeyboardEntry, TabbedFieldsAreReplacedByWhatIsTypedCarrierAfterCarrier) {
  TempDir dir;
  // From the medium: the genre list, "Neue Musikart", then artist to remarks in mask order.
  const acceptance::Run run = Entry(
      dir,
      "key Down\nwrite \"\\tj\\t\\tMorlands\\tFallen\\t1999\\tLive\\tHiddenwolf\\t12,5\\t"
      "Erste Zeile\\nZweite\"\n"
      "key Alt+S\n" +
          kSaved +
          // The next mask shows "0,00" and three empty remark lines; both are replaced, and a
          // price passed over by Tab stays as it was.
          "expect text 129 \"0,00\"\nexpect text 114 \"\\r\\n\\r\\n\\r\\n\"\n"
          "write \"\\t\\t\\tOktan\\tRot\\t\\t\\t\\t\\tEins\\nZwei\\nDrei\"\n"
          "key Alt+S\n" +
          kSaved + "key Alt+W\nwrite \"7\"\nkey Alt+I\nwrite \"Dritte\"\nkey Alt+T\nwrite \"X\"\n" +
          "key Alt+S\n" + kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(
      dir.Read("NEU.DB"),
      File({{.medium = "LP",
             .genre = "Jazz",
             .artist = "Morlands",
             .title = "Fallen",
             .year = "1999",
             .recording = "Live",
             .label = "Hiddenwolf",
             .remark1 = "Erste Zeile",
             .remark2 = "Zweite",
             .wert = 1250},
            {.medium = "LP",
             .genre = "Jazz",
             .artist = "Oktan",
             .title = "Rot",
             .remark1 = "Eins",
             .remark2 = "Zwei",
             .remark3 = "Drei"},
            {.medium = "LP", .genre = "Jazz", .artist = "Dritte", .title = "X", .wert = 700}}));
}

TEST(KeyboardEntry, AnEditRefusesWhatItsFieldCannotKeep) {
  TempDir dir;
  const acceptance::Run run =
      Entry(dir,
            "key Alt+I\nwrite \"Ein Interpret mit einunddreißig!\"\n"
            "expect text 111 \"Ein Interpret mit einunddreißi\"\n"
            "key Alt+T\nwrite \"Ein Titel mit neununddreißig Zeichen!!\"\n"
            "expect text 112 \"Ein Titel mit neununddreißig Z\"\n"
            "key Alt+J\nwrite \"ca. 1975\"\nexpect text 123 \"ca. \"\n"
            "key Alt+A\nwrite \"Studio Hamburg 1975\"\nexpect text 125 \"Studio Hamburg \"\n"
            // A character refused at the end leaves the caret where typing goes on.
            "key Backspace\nwrite \"X\"\nexpect text 125 \"Studio HamburgX\"\n"
            "key Alt+S\n" +
                kSaved);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("NEU.DB"), File({{.artist = "Ein Interpret mit einunddreißi",
                                       .title = "Ein Titel mit neununddreißig Z",
                                       .year = "ca. ",
                                       .recording = "Studio HamburgX"}}));
}

}  // namespace
}  // namespace rf::acceptance
