// Printing as a person starts it in rfwin: the hits of a search from the result list's print
// button, a list from the list options, and what the person sees when the printer fails. The
// streams themselves are compared byte for byte by the tests of each print.
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

std::string PagePrompt(int page) {
  return "expect dialog \"JN\"\nexpect text 1001 \"Seite Nr.  " + std::to_string(page) +
         " drucken?\"\nclick 1002\n";
}
const std::string kPrinted = ConfirmNotice("Druckvorgang beendet!");

std::string TwoCarriers() {
  return File({{.medium = "CD", .genre = "Rock", .artist = "Morlands", .title = "Fallen"},
               {.medium = "LP", .genre = "Jazz", .artist = "Oktan", .title = "Weit"}});
}

// F6, a search for Morlands and the print button of its result list.
const std::string kPrintHits =
    "key F6\ntype 109 \"Morl\"\nclick 111\nexpect dialog "
    "\"PLATTENAUSWAHL\"\nclick 104\n" +
    PagePrompt(1);

acceptance::Run InMainWindow(const TempDir& dir, const std::string& steps,
                             const std::optional<std::string>& lpt1 = std::nullopt) {
  dir.Write("NEU.DB", TwoCarriers());
  return RunRfwin(dir.path(),
                  OpenDatabase("neu") + steps + ExpectMainWindow(DatabaseTitle("NEU.DB")), lpt1);
}

TEST(Printing, TheHitsOfASearchArePrintedFromTheResultList) {
  TempDir dir;
  const acceptance::Run run = InMainWindow(
      dir, kPrintHits + kPrinted + "expect dialog \"PLATTENAUSWAHL\"\nclick 103\nclick 113\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string stream = dir.Read("LPT1.PRN");
  EXPECT_TRUE(stream.starts_with("\x1bM\r\n")) << stream;
  EXPECT_NE(stream.find("SUCHERGEBNIS-LISTE VOM "), std::string::npos) << stream;
  EXPECT_NE(stream.find("Morlands"), std::string::npos) << stream;
  EXPECT_EQ(stream.find("Oktan"), std::string::npos) << stream;
}

TEST(Printing, AListIsPrintedFromTheListOptionsFromTheChosenCarrier) {
  TempDir dir;
  const acceptance::Run run =
      InMainWindow(dir,
                   "menu 32\nexpect dialog \"LISTFUNK\"\nclick 103\nclick 104\n"
                   "expect dialog \"DRPLATTENAUSWAHL\"\ndblclick 101 0\n" +
                       PagePrompt(1) + kPrinted);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string stream = dir.Read("LPT1.PRN");
  EXPECT_NE(stream.find("PLATTEN-LISTE INTERPRET/TITEL VOM: "), std::string::npos) << stream;
  EXPECT_NE(stream.find("Anzahl Tonträger gesamt:  2"_cp), std::string::npos) << stream;
}

TEST(Printing, EveryPageStartsWithTheControlSequenceOfThePrinterChosen) {
  TempDir dir;
  dir.Write("drucker.dat", testing::ReadBytes(RF_SOURCE_DIR "/resources/drucker.dat"));
  const acceptance::Run run =
      InMainWindow(dir, "menu 51\nexpect dialog \"DRUCKERAUSWAHL\"\ndblclick 101 1\n" +
                            ExpectMainWindow(DatabaseTitle("NEU.DB")) + kPrintHits + kPrinted +
                            "click 103\nclick 113\n");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(dir.Read("drucker.cfg"), " 2 \r\n");
  // Epson 10 cpi: ESC P.
  EXPECT_TRUE(dir.Read("LPT1.PRN").starts_with("\x1bP\r\n")) << dir.Read("LPT1.PRN");
}

TEST(Printing, APrinterFailureEndsTheJobWithItsBoxAndTheProgramGoesOn) {
  const std::string offline =
      "Der Drucker ist nicht ONLINE! Bitte den Drucker einschalten und "
      "Druckvorgang wiederholen!";
  const struct {
    const char* name;
    std::string lpt1;  // relative names lie in the test's directory
    std::string text;
  } cases[] = {
      {"a target that cannot be opened", "kein/Verzeichnis/LPT1", offline},
      {"a command that fails", "|cat >/dev/null; exit 3", offline},
      {"no space left", "/dev/full",
       "Der Drucker ist nicht ONLINE oder es ist kein Papier eingelegt!"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const acceptance::Run run =
        InMainWindow(dir,
                     kPrintHits + ConfirmError(c.text) + ExpectMainWindow(DatabaseTitle("NEU.DB")) +
                         // The program goes on: the next search comes up.
                         "key F6\nexpect dialog \"PLATTENSUCHEN\"\nclick 113\n",
                     c.lpt1);
    EXPECT_EQ(run.exitStatus, 0) << c.name << ": " << run.errors;
  }
}

}  // namespace
}  // namespace rf::acceptance
