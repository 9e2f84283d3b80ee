// Choosing the printer, played through the headless display in this process as command 51 runs
// it: the printers of the table, the choice written to "drucker.cfg", the control sequence the
// pages start with, the trace, and the ways out without a choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/printer_selection.h"
#include "shell/printer_config.h"
#include "tests/acceptance/in_process_app.h"
#include "tests/acceptance/printer_stream_support.h"
#include "tests/acceptance/records_test_support.h"

namespace rf::acceptance {
namespace {

using printing::PrinterSelectionDialog;
using namespace std::string_literals;

struct Printer {
  std::string type;         // the 25 characters of Druckertyp, blanks filled in
  std::string druckstring;  // the 30 of Druckstring
};

// The reserved bytes hold digits, so a Druckstring read too far would show.
std::string Table(const std::vector<Printer>& printers) {
  std::string bytes;
  for (const Printer& p : printers) {
    bytes += Padded(p.type, 25) + Padded(p.druckstring, 30);
    bytes += "123456789012345";
  }
  return bytes;
}

const std::vector<Printer> kPrinters = {
    {"Standard (nur Text)", ""},
    {"Epson 10 cpi (ESC P)", "027080"},
    {"Epson 12 cpi (ESC M)", "027077"},
    {"Nadeldrucker", "0270"},
};

class PrinterSelection : public testing::InProcessApp {
 protected:
  // The printer table and the chosen printer as start-up loads them, then the dialog.
  void Run(const std::string& table, const std::string& scenario) {
    dir_.Write("drucker.dat", table);
    dir_.Write("drucker.cfg", " 2 \r\n");
    dir_.Write("rfwin.hlp", testing::ReadBytes(RF_SOURCE_DIR "/resources/rfwin.hlp"));
    StartDisplay(scenario, "drucker.txt");
    app_.shell.druckerDatPath = dir_ / "drucker.dat";
    app_.shell.druckerCfgPath = dir_ / "drucker.cfg";
    app_.shell.hilfePath = dir_ / "rfwin.hlp";
    app_.shell.databaseName = "NEU.DB";
    shell::LoadPrinterConfig(app_);
    loaded_ = Trace().size();
    PrinterSelectionDialog(app_);
    ExpectScenarioPlayed();
  }

  // What the dialog traced.
  std::vector<std::string> DialogTrace() const {
    const std::vector<std::string> lines = Trace();
    return {lines.begin() + static_cast<std::ptrdiff_t>(loaded_), lines.end()};
  }

  // Nothing was chosen: the printer, its file and the sequence are as they were.
  void ExpectNothingChanged(const std::string& table) {
    EXPECT_EQ(dir_.Read("drucker.cfg"), " 2 \r\n");
    EXPECT_EQ(app_.printer.Druckernummer, 2);
    EXPECT_EQ(app_.printer.printerRecord,
              table.size() >= 140 ? table.substr(70, 70) : std::string(70, '\0'));
    EXPECT_EQ(app_.lpt1.Drucksequenz, "");
    EXPECT_EQ(DialogTrace(), std::vector<std::string>{});
    EXPECT_TRUE(app_.shell.openDialogs.empty());
  }

 private:
  std::size_t loaded_ = 0;
};

const std::string kDialog = "expect dialog \"DRUCKERAUSWAHL\"\n";

TEST_F(PrinterSelection, ChoosingTheThirdPrinterWritesItsNumberAndDecodesItsSequence) {
  const std::string table = Table(kPrinters);
  std::string scenario = kDialog + "expect title " +
                         Quote(DatabaseTitle("NEU.DB") + " - DRUCKER AUSWÄHLEN") +
                         "\nexpect focus 101\nexpect count 101 4\nexpect selected 101 -1\n";
  for (std::size_t k = 0; k < kPrinters.size(); ++k)
    scenario +=
        "expect line 101 " + std::to_string(k) + " " + Quote(Padded(kPrinters[k].type, 25)) + "\n";
  Run(table, scenario + "select 101 2\nclick 102\n");

  EXPECT_EQ(dir_.Read("drucker.cfg"), " 3 \r\n");
  EXPECT_EQ(app_.printer.Druckernummer, 3);
  EXPECT_EQ(app_.printer.printerRecord, table.substr(140, 70));
  EXPECT_EQ(app_.lpt1.Drucksequenz, "\x1bM");
  const std::string type = Padded("Epson 12 cpi (ESC M)", 25);
  EXPECT_EQ(DialogTrace(), (std::vector<std::string>{
                               "",
                               // The number at the next print zone, column 29.
                               type + "    25",
                               "Drucker-Typ: " + type,
                               "Druckstring-Länge:  6",
                               "DRUCKERAUSWAHL Drucksequenzen:",
                               " 1 27",
                               " 4 77",
                           }));
  EXPECT_EQ(app_.shell.windowTitle, Utf8ToCp437(DatabaseTitle("NEU.DB") + " "));
  EXPECT_EQ(app_.shell.activityName, "DRUCKERAUSWAHL");
  EXPECT_EQ(app_.shell.helpKeyword, "$DRUCKERAUSWAHL");
  EXPECT_TRUE(app_.shell.openDialogs.empty());
}

TEST_F(PrinterSelection, OkWithoutAChoiceStaysAndADoubleClickTakesTheLine) {
  Run(Table(kPrinters),
      kDialog + "click 102\n" + kDialog + "expect selected 101 -1\n" + "dblclick 101 3\n");
  EXPECT_EQ(dir_.Read("drucker.cfg"), " 4 \r\n");
  EXPECT_EQ(app_.printer.Druckernummer, 4);
  // "0270": the last group is the single digit 0.
  EXPECT_EQ(app_.lpt1.Drucksequenz, "\x1b\0"s);
  const std::vector<std::string> trace = DialogTrace();
  ASSERT_EQ(trace.size(), 7u);
  EXPECT_EQ(trace[3], "Druckstring-Länge:  4");
  EXPECT_EQ(trace[5], " 1 27");
  EXPECT_EQ(trace[6], " 4 0");
}

TEST_F(PrinterSelection, APrinterWithoutSequenceSendsNone) {
  Run(Table(kPrinters), kDialog + "dblclick 101 0\n");
  EXPECT_EQ(dir_.Read("drucker.cfg"), " 1 \r\n");
  EXPECT_EQ(app_.lpt1.Drucksequenz, "");
  const std::vector<std::string> trace = DialogTrace();
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace[3], "Druckstring-Länge:  0");
  EXPECT_EQ(trace[4], "DRUCKERAUSWAHL Drucksequenzen:");
}

TEST_F(PrinterSelection, AbbruchChangesNothing) {
  const std::string table = Table(kPrinters);
  Run(table, kDialog + "select 101 2\nclick 103\n");
  ExpectNothingChanged(table);
}

TEST_F(PrinterSelection, HelpShowsItsTopicAndGivesTheFocusToTheList) {
  const std::string topic = HelpTopic("$DRUCKERAUSWAHL");
  ASSERT_FALSE(topic.empty());
  const std::string table = Table(kPrinters);
  // The focus leaves the list first: help gives it back to the list, not to where it was.
  Run(table, kDialog + "key Tab\nexpect focus 102\nkey F1\nexpect dialog \"HILFE\"\n" +
                 "expect text 101 " + Quote(topic) + "\nclick 102\n" + kDialog +
                 "expect focus 101\nclick 103\n");
  ExpectNothingChanged(table);
}

// A printer's number is 16 bits: a table longer than that offers its first 32,767 printers, and
// the last of them is chosen and remembered as any other.
TEST_F(PrinterSelection, ATableOfMorePrintersThanANumberHoldsOffersThe32767First) {
  std::vector<Printer> printers(32768, {"Drucker", "027077"});
  printers[32766] = {"Drucker 32767", "027080"};
  const std::string table = Table(printers);
  Run(table, kDialog + "expect count 101 32767\nexpect line 101 32766 " +
                 Quote(Padded("Drucker 32767", 25)) + "\ndblclick 101 32766\n");
  EXPECT_EQ(dir_.Read("drucker.cfg"), " 32767 \r\n");
  EXPECT_EQ(app_.printer.Druckernummer, 32767);
  EXPECT_EQ(app_.printer.printerRecord, table.substr(32766 * 70, 70));
  EXPECT_EQ(app_.lpt1.Drucksequenz, "\x1bP");
}

// An empty table, and one shorter than a record, which holds no printer either.
class PrinterSelectionWithoutPrinter : public PrinterSelection,
                                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PrinterSelectionWithoutPrinter, SaysSoAndOpensNoDialog) {
  const std::string table = Table({kPrinters[2]}).substr(0, GetParam());
  Run(table, "expect dialog \"FEHLER\"\nexpect text 1001 \"Keine Daten vorhanden!\"\nclick 1002\n");
  ExpectNothingChanged(table);
  EXPECT_EQ(app_.shell.activityName, "DRUCKERAUSWAHL");
}

INSTANTIATE_TEST_SUITE_P(TableLength, PrinterSelectionWithoutPrinter, ::testing::Values(0, 69));

}  // namespace
}  // namespace rf::acceptance
