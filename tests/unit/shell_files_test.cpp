// The configuration files of the catalogue as the start-up and the dialogs use them: the genre
// list and its sort, the information text, the chosen printer and the supplied printer table,
// and how a path returned by a file dialog names a database.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/console.h"
#include "shell/app.h"
#include "shell/file_name.h"
#include "shell/genre_file.h"
#include "shell/info_text.h"
#include "shell/printer_config.h"
#include "tests/support/temp_dir.h"

namespace rf::shell {
namespace {

using namespace std::string_literals;
using testing::ReadBytes;
using testing::WriteBytes;
using Genres = std::vector<std::string>;

// A fresh App whose application directory is a temporary directory, which is also the
// current directory, as at a start in an empty directory.
class ShellFiles : public ::testing::Test {
 protected:
  // The members are built in their declared order, so dir_, console_ and app_ exist before the
  // body joins the file paths from them.
  ShellFiles() : console_(trace_, false), app_(console_) { SetPaths(app_); }

  // Kept apart from the constructor because some tests build a second App over the same directory
  // to play another program start. It has to run before anything is loaded, since the loaders find
  // their files through these paths.
  void SetPaths(App& app) {
    app.shell.applicationDirectory = dir_.path();
    app.shell.musikartPath = dir_ / "musikart.dat";
    app.shell.druckerDatPath = dir_ / "drucker.dat";
    app.shell.druckerCfgPath = dir_ / "drucker.cfg";
  }

  // The genre list after loading `file` as "musikart.dat".
  Genres LoadGenres(const std::string& file) {
    WriteBytes(dir_ / "musikart.dat", file);
    // Loading also sorts, in plain code order, so what comes back is the sorted list and not the
    // order of the file.
    MusikartenLaden(app_);
    return app_.genres.Musikartliste;
  }

  // A printer table of records named "Drucker 1", "Drucker 2", ...
  static std::string PrinterTable(int count) {
    std::string table;
    for (int n = 1; n <= count; ++n) {
      std::string record = "Drucker " + std::to_string(n);
      // Blanks fill the record up to its fixed length. The name lies in the first 25 characters,
      // the type field, where even "Drucker 12" with its 10 characters fits.
      record.resize(kPrinterRecordLength, ' ');
      table += record;
    }
    return table;
  }

  // Declared before inside_, so it is made first and destroyed last: the directory outlives its
  // use as the current directory.
  testing::TempDir dir_;
  testing::CurrentDirectory inside_{dir_.path()};
  // Has to stand before console_, which is constructed on this stream and writes to it.
  std::ostringstream trace_;
  platform::Console console_;
  App app_;
};

// Written down in sorted order because the tests compare the whole list, positions included. It
// also gives the order of the lines when the list is saved.
const Genres kBuiltInSorted = {"Country", "Deutsch-Rock", "Folk",   "Independent",
                               "Jazz",    "Klassik",      "Metal",  "Pop",
                               "Punk",    "Reggae",       "Rock",   "Rythm & Blues",
                               "Soul",    "Tanzmusik",    "Techno", "Volksmusik"};

TEST_F(ShellFiles, FirstStartGivesTheBuiltInGenresSortedAndLeavesTheFileEmpty) {
  MusikartenLaden(app_);
  EXPECT_EQ(app_.genres.Musikartliste, kBuiltInSorted);
  // An ASSERT, so that the test stops here instead of reading a file that is not there. The
  // built-in list lives in memory only; the file created by loading stays empty until the list is
  // saved.
  ASSERT_TRUE(dir_.Names().contains("musikart.dat"));
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), "");
}

TEST_F(ShellFiles, EveryLineOfTheGenreFileIsAnEntry) {
  const struct {
    std::string file;
    Genres expected;
  } cases[] = {
      {"Rock\r\nJazz\r\n", {"Jazz", "Rock"}},
      {"Rock\r\nJazz", {"Jazz", "Rock"}},              // a last line without CR LF counts
      {"Rock\r\n\r\nJazz\r\n", {"", "Jazz", "Rock"}},  // an empty line is an empty genre
      {"Rock\nJazz\n", {"Jazz", "Rock"}},
      {"Punk\r\n", {"Punk"}},
  };
  // All cases go through the same App, so loading must replace the list: entries left from the
  // case before would show up in the comparison.
  for (const auto& c : cases)
    EXPECT_EQ(LoadGenres(c.file), c.expected) << c.file;
}

// Of the 60 lines the first 50, G59 down to G10, are kept and then sorted, and G9 to G0 fall away.
// Sorting before the cut would instead keep G0 and G1 and lose entries at the upper end. The kept
// names all have two digits, so their text order is also their numeric order.
TEST_F(ShellFiles, GenreFileIsCutAtFiftyLinesInFileOrder) {
  std::string file;
  for (int k = 59; k >= 0; --k)  // G59 first: the cut keeps file order, not the smallest
    file += "G" + std::to_string(k) + "\r\n";
  Genres expected;
  for (int k = 10; k <= 59; ++k)
    expected.push_back("G" + std::to_string(k));
  EXPECT_EQ(LoadGenres(file), expected);
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), file);  // loading never rewrites the file
}

// In code page 437 the small ö is 0x94 and the capital Ö 0x99, both above every ASCII letter. The
// entry therefore comes last, folded or not, provided the bytes are compared as unsigned values;
// as signed ones they would be negative and sort first.
TEST_F(ShellFiles, UmlautsSortByTheirOwnCodeInBothOrders) {
  const std::string oesterreichisch = "österreichisch"_cp;
  const Genres expected = {"Jazz", "Volksmusik", oesterreichisch};
  EXPECT_EQ(LoadGenres(oesterreichisch + "\r\nVolksmusik\r\nJazz\r\n"), expected);
  MusikartenSortieren(app_, GenreOrder::kFolded);
  EXPECT_EQ(app_.genres.Musikartliste, expected);
}

// In plain code order "R" (0x52) comes before "a" (0x61), so "alternative" lands behind "Rock".
// The folded order ignores that difference and moves it to the front.
TEST_F(ShellFiles, SmallLettersSortAfterCapitalsUntilTheListIsSortedFolded) {
  EXPECT_EQ(LoadGenres("zydeco\r\nRock\r\nalternative\r\nJazz\r\n"),
            (Genres{"Jazz", "Rock", "alternative", "zydeco"}));
  MusikartenSortieren(app_, GenreOrder::kFolded);
  EXPECT_EQ(app_.genres.Musikartliste, (Genres{"alternative", "Jazz", "Rock", "zydeco"}));
}

// Gaps of 3 and 1 lead to the results for six entries. In the first such case the gap of 3 swaps
// "Rock" with "Pop", which carries "Rock" past "rock"; the pass with gap 1 leaves equals alone, so
// "rock" stays in front. In the second case "rock" is swapped with "Pop" and lands behind "Rock".
// Changing the gaps or using a library sort can break these orders.
TEST_F(ShellFiles, GenreSortIsTheDiminishingIncrementSortExactly) {
  const struct {
    Genres before;
    GenreOrder order;
    Genres after;
  } cases[] = {
      {{"Rock & Roll", "Rock", "Ro"}, GenreOrder::kPlainCode, {"Ro", "Rock", "Rock & Roll"}},
      {{"b", "B", "a", "A"}, GenreOrder::kPlainCode, {"A", "B", "a", "b"}},
      {{}, GenreOrder::kFolded, {}},
      {{"Rock"}, GenreOrder::kFolded, {"Rock"}},
      // Where the folded order sees two entries as equal, they end where the gaps leave them:
      // a stable sort would give "Rock", "rock" here ...
      {{"Rock", "rock", "Jazz", "Pop", "Soul", "Folk"},
       GenreOrder::kFolded,
       {"Folk", "Jazz", "Pop", "rock", "Rock", "Soul"}},
      // ... and a sort that swapped equal entries would give "rock", "Rock" here.
      {{"Folk", "rock", "Jazz", "Rock", "Pop", "Soul"},
       GenreOrder::kFolded,
       {"Folk", "Jazz", "Pop", "Rock", "rock", "Soul"}},
  };
  for (const auto& c : cases) {
    // The list is set directly, without a file, so that only the sort decides the outcome; loading
    // would already have sorted it.
    app_.genres.Musikartliste = c.before;
    MusikartenSortieren(app_, c.order);
    EXPECT_EQ(app_.genres.Musikartliste, c.after) << ::testing::PrintToString(c.before);
  }
}

TEST_F(ShellFiles, SavingTheListWritesTheBuiltInGenresOnlyIntoAnEmptyFile) {
  MusikartenLaden(app_);
  // The load before this left an empty file, and this is the state in which saving writes the
  // list.
  MusikartenSichern(app_);
  std::string expected;
  for (const auto& genre : kBuiltInSorted)
    expected += genre + "\r\n";
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), expected);

  // A list that differs from the file makes an unwanted second write visible: the file now has
  // content, so saving must leave it as it is.
  app_.genres.Musikartliste = {"Anders"};
  MusikartenSichern(app_);
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), expected);
}

TEST_F(ShellFiles, AddingAppendsOneLineAndWritingReplacesTheFile) {
  // A last line without its end is ended first, so the new genre is a line of its own.
  LoadGenres("Rock\r\nJazz");
  // The list in memory is sorted as Jazz, Rock by now, yet the file keeps Rock before Jazz:
  // appending works on the file's own text and does not write the list back.
  MusikartAnfuegen(app_, "Blues");
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), "Rock\r\nJazz\r\nBlues\r\n"s);

  // The counterpart: here the last line already has its CR LF, so no second one may be added, as
  // that would read back as an empty genre.
  WriteBytes(dir_ / "musikart.dat", "Rock\r\n");
  MusikartAnfuegen(app_, "Liedermacher"_cp);
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), "Rock\r\nLiedermacher\r\n");

  // An empty entry is written as a bare CR LF, the form that loading turns back into an empty
  // genre.
  app_.genres.Musikartliste = {"Blues", "", "Schlager"};
  MusikartenSchreiben(app_);
  EXPECT_EQ(ReadBytes(dir_ / "musikart.dat"), "Blues\r\n\r\nSchlager\r\n");
  // The whole directory is compared, so a helper file left behind by the replacing would fail the
  // test.
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"musikart.dat"}));
}

TEST_F(ShellFiles, InformationTextLinesAndItsMark) {
  std::string hundred_twenty;
  for (int k = 1; k <= 120; ++k)
    hundred_twenty += "Zeile " + std::to_string(k) + "\r\n";
  const struct {
    std::optional<std::string> file;  // nothing: no "RFEINFOT.TXT" at all
    std::size_t lines;
    // One more than the number of lines kept: 3 lines give 4, none gives 1, and 120 lines are cut
    // to 100 and give 101.
    int mark;
    std::string last;
  } cases[] = {
      {"Rillenfix\r\nfür Sammler\r\n\r\n"_cp, 3, 4, ""},
      {"Eins\r\nZwei\r\nDrei", 3, 4, "Drei"},
      {std::nullopt, 0, 1, ""},
      {"", 0, 1, ""},
      {hundred_twenty, 100, 101, "Zeile 100"},
  };
  for (const auto& c : cases) {
    // Clears away the file of the previous case, so that a case without a file really starts
    // without one. Removing a file that does not exist is no error here.
    std::filesystem::remove(dir_ / "RFEINFOT.TXT");
    if (c.file)
      WriteBytes(dir_ / "RFEINFOT.TXT", *c.file);
    // The same App is loaded again and again, so old lines have to go: the case without a file
    // follows one with three lines and expects none.
    InfotextLaden(app_);
    // Unlike the genre and printer files, a missing information text is not created by loading it.
    EXPECT_EQ(dir_.Names().contains("RFEINFOT.TXT"), c.file.has_value());
    EXPECT_EQ(app_.info.lines.size(), c.lines);
    EXPECT_EQ(app_.info.lineMark, c.mark);
    // Calling back() on an empty vector is undefined, so the last line is compared only when there
    // is one.
    if (!app_.info.lines.empty()) {
      EXPECT_EQ(app_.info.lines.back(), c.last);
    }
  }
}

TEST_F(ShellFiles, FirstStartCreatesThePrinterFilesEmptyAndTakesPrinterOne) {
  LoadPrinterConfig(app_);
  EXPECT_EQ(app_.printer.Druckernummer, 1);
  // With no table entry the record still has its full length, but filled with zero bytes and not
  // with blanks.
  EXPECT_EQ(app_.printer.printerRecord, std::string(kPrinterRecordLength, '\0'));
  EXPECT_EQ(ReadBytes(dir_ / "drucker.cfg"), "");
  EXPECT_EQ(ReadBytes(dir_ / "drucker.dat"), "");
  // The 25 zero bytes of the empty type show as blanks on the console.
  EXPECT_EQ(trace_.str(), "Druckerdatei: " + (dir_ / "drucker.dat") +
                              "\nDruckertyp  : " + std::string(25, ' ') + "\n");
}

// Only the first line counts. Blanks around the number are dropped, and what is left must be
// digits alone with a value from 1 to 32767, the limit of the 16-bit number. Signs, a decimal
// point, a tab, trailing text, 0 and 40000 all fall back to printer 1.
TEST_F(ShellFiles, ChosenPrinterIsReadFromTheConfiguration) {
  const struct {
    std::string cfg;
    std::int16_t number;
  } cases[] = {
      {" 3 \r\n", 3},  {"3", 3},         {"  2  \r\n", 2}, {" 12 \r\nAnderes\r\n", 12},
      {"", 1},         {"\r\n", 1},      {"   \r\n", 1},   {" 0 \r\n", 1},
      {"-2\r\n", 1},   {"+2\r\n", 1},    {"2.5\r\n", 1},   {" 3 x\r\n", 1},
      {"drei\r\n", 1}, {"40000\r\n", 1}, {"\t3\r\n", 1},
  };
  WriteBytes(dir_ / "drucker.dat", PrinterTable(12));
  for (const auto& c : cases) {
    WriteBytes(dir_ / "drucker.cfg", c.cfg);
    // A new App for each case, so that a number read in the case before cannot pass for the
    // default.
    App app(console_);
    SetPaths(app);
    LoadPrinterConfig(app);
    EXPECT_EQ(app.printer.Druckernummer, c.number) << ::testing::PrintToString(c.cfg);
    // The wanted record is the last of a table with that many records: for printer 3 the first 2 *
    // 70 = 140 characters are skipped. The 70 has to agree with kPrinterRecordLength.
    EXPECT_EQ(app.printer.printerRecord, PrinterTable(c.number).substr((c.number - 1) * 70))
        << ::testing::PrintToString(c.cfg);
    EXPECT_EQ(ReadBytes(dir_ / "drucker.cfg"), c.cfg);  // reading changes nothing
  }
}

TEST_F(ShellFiles, PrinterBeyondTheTableHasAnEmptyRecord) {
  // The 11 characters after the second record do not make a full one, so the table counts 2
  // records and printer 3 has none. The chosen number is kept all the same and does not fall back
  // to 1.
  WriteBytes(dir_ / "drucker.dat", PrinterTable(2) + "halber Satz");
  WriteBytes(dir_ / "drucker.cfg", " 3 \r\n");
  LoadPrinterConfig(app_);
  EXPECT_EQ(app_.printer.Druckernummer, 3);
  EXPECT_EQ(app_.printer.printerRecord, std::string(kPrinterRecordLength, '\0'));
  EXPECT_EQ(app_.printer.printerTable->Count(), 2u);
}

TEST_F(ShellFiles, ChoosingThirdPrinterWritesItAndTheNextStartReadsIt) {
  WriteBytes(dir_ / "drucker.dat", PrinterTable(12));
  LoadPrinterConfig(app_);
  // Drops the output of the first load. The comparison further down then sees just the lines of
  // the second start, which also shows that choosing a printer prints nothing.
  trace_.str("");
  DruckerWaehlen(app_, 3);
  EXPECT_EQ(ReadBytes(dir_ / "drucker.cfg"), " 3 \r\n");
  EXPECT_EQ(app_.printer.Druckernummer, 3);
  EXPECT_EQ(app_.printer.printerRecord, PrinterTable(3).substr(140));

  // A second App on the same files stands for the next program start; it can know of the choice
  // only through "drucker.cfg".
  App next(console_);
  SetPaths(next);
  LoadPrinterConfig(next);
  EXPECT_EQ(next.printer.Druckernummer, 3);
  EXPECT_EQ(trace_.str(), "Druckerdatei: " + (dir_ / "drucker.dat") +
                              "\nDruckertyp  : Drucker 3                \n");

  // The file is replaced and not appended to, or the 3 would still be in its first line. The
  // printer table itself stays untouched by a choice.
  DruckerWaehlen(app_, 12);
  EXPECT_EQ(ReadBytes(dir_ / "drucker.cfg"), " 12 \r\n");
  EXPECT_EQ(ReadBytes(dir_ / "drucker.dat"), PrinterTable(12));
}

// The printer table we supply: each record a type of 25, a control string of at most ten
// 3-digit byte groups followed by blanks, and 15 reserved blanks.
TEST(SuppliedPrinterTable, HoldsTheTypesAndSequencesWeShip) {
  const struct {
    std::string type;
    std::string sequence;
  } expected[] = {
      {"Standard (nur Text)", ""},
      {"Epson 10 cpi (ESC P)", "\x1bP"},
      {"Epson 12 cpi (ESC M)", "\x1bM"},
      {"Epson schmal (SI)", "\x0f"},
      {"Epson 17 cpi (ESC SI)", "\x1b\x0f"},
      {"Epson 20 cpi (ESC M SI)", "\x1bM\x0f"},
      {"HP LaserJet 16,67 cpi", "\x1b(s16.67H"},
  };
  const std::string table = ReadBytes(RF_SOURCE_DIR "/resources/drucker.dat");
  // The exact size guards the substr calls below and also rules out a line end or a partial record
  // after the last entry.
  ASSERT_EQ(table.size(), std::size(expected) * kPrinterRecordLength);
  for (std::size_t n = 0; n < std::size(expected); ++n) {
    const std::string record = table.substr(n * kPrinterRecordLength, kPrinterRecordLength);
    std::string type = record.substr(0, 25);
    // For a type of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    type.erase(type.find_last_not_of(' ') + 1);
    EXPECT_EQ(type, expected[n].type);

    const std::string groups = record.substr(25, 30);
    // With all ten groups in use there is no blank and find returns npos; the minimum then makes
    // the end 30. An all-blank field gives 0 and an empty sequence.
    const std::size_t end = std::min(groups.find(' '), groups.size());
    ASSERT_EQ(end % 3, 0u) << type;
    EXPECT_EQ(groups.find_first_not_of(' ', end), std::string::npos) << type;
    std::string sequence;
    for (std::size_t k = 0; k < end; k += 3) {
      const std::string group = groups.substr(k, 3);
      // Both checks come before the conversion: stoi could throw on other characters, and a value
      // above 255 does not fit into one byte. "027080", for example, becomes the bytes 27 and 80,
      // which is ESC P.
      ASSERT_EQ(group.find_first_not_of("0123456789"), std::string::npos) << type;
      ASSERT_LE(std::stoi(group), 255) << type;
      sequence += static_cast<char>(std::stoi(group));
    }
    EXPECT_EQ(sequence, expected[n].sequence) << type;
    EXPECT_EQ(record.substr(55), std::string(15, ' ')) << type;
  }
}

TEST(DatabasePathFrom, UpperCasesTheNameOnlyAndSplitsAtTheLastSlash) {
  // The name is what follows the last slash, in capitals, with ".DB" added unless it already ends
  // so. "liste.txt" thus becomes "LISTE.TXT.DB", and "neu.dbx" gets the extension too. The
  // directory keeps its spelling, since case matters in names on disk.
  const struct {
    // The text as the dialog hands it back, ending at the first zero byte or padded with blanks.
    // The s suffix keeps a zero byte inside the literal; without it the string would stop there.
    std::string room;
    std::string directory;
    std::string name;
  } cases[] = {
      {"/home/anna/Platten/neu\0     "s, "/home/anna/Platten", "NEU.DB"},
      {"/home/anna/Platten/neu     ", "/home/anna/Platten", "NEU.DB"},
      {"/tmp/x/liste.txt", "/tmp/x", "LISTE.TXT.DB"},
      {"/Daten/Alt.db", "/Daten", "ALT.DB"},
      {"/Daten/ALT.DB", "/Daten", "ALT.DB"},
      {"/Daten/neu.dbx", "/Daten", "NEU.DBX.DB"},
      {"/a.b/c", "/a.b", "C.DB"},
      {"/neu", "/", "NEU.DB"},  // the root keeps its slash
      {"/Sammlung/Mädchen/müll"_cp, "/Sammlung/Mädchen"_cp, "MÜLL.DB"_cp},
      {"/x/straße"_cp, "/x", "STRAßE.DB"_cp},
      {"neu", "", "NEU.DB"},  // no directory: the process's stays
  };
  for (const auto& c : cases) {
    const auto path = DatabasePathFrom(c.room);
    ASSERT_TRUE(path.has_value()) << c.room;
    EXPECT_EQ(path->directory, c.directory) << c.room;
    EXPECT_EQ(path->name, c.name) << c.room;
  }
}

TEST(DatabasePathFrom, AnEmptyRoomIsACancel) {
  // A zero byte at the very front makes the room empty whatever follows it, so the path behind it
  // in the last entry is not used.
  for (const std::string& room : {""s, "        "s, "\0      "s, "\0/tmp/x"s})
    EXPECT_FALSE(DatabasePathFrom(room).has_value()) << ::testing::PrintToString(room);
}

}  // namespace
}  // namespace rf::shell
