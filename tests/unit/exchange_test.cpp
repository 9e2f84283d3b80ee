// The exchange: the export's bytes, a round trip through both presets byte for byte, prices as
// spreadsheets write them, the Discogs mapping, and what an import finds in small files.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/amount.h"
#include "common/cp437.h"
#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "exchange/discogs.h"
#include "exchange/price_text.h"
#include "platform/failure.h"
#include "tests/acceptance/records_test_support.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_dir.h"

namespace rf::exchange {
namespace {

using rf::acceptance::Disc;
using rf::acceptance::Record;
using rf::testing::CurrentDirectory;
using rf::testing::FailureOf;
using rf::testing::TempDir;

// Nothing stands before, between or behind the records, as in a database file. The same text can
// fill a database before a test and be the expected file content after it.
std::string Bytes(const std::vector<Carrier>& records) {
  std::string bytes;
  for (const Carrier& r : records)
    bytes.append(r.bytes.data(), r.bytes.size());
  return bytes;
}

// A database in a directory of its own, entered for the replacement's work files.
class DatabaseDir {
 public:
  // NEU.DB is written before it is opened, even for an empty text, so the open finds a file. The
  // name is relative and resolves in the directory that enter_ has made current.
  explicit DatabaseDir(const std::string& bytes = "") : enter_(dir_.path()) {
    dir_.Write("NEU.DB", bytes);
    DatenbankOeffnen(db, "NEU.DB");
  }
  ~DatabaseDir() { DatenbankSchliessen(db); }
  std::string File() const { return dir_.Read("NEU.DB"); }
  const TempDir& dir() const { return dir_; }

  Database db;

 private:
  // Must stay declared before enter_, whose initializer takes its path. The destructor's body runs
  // before the members are destroyed, so the database is closed while this directory still exists.
  TempDir dir_;
  CurrentDirectory enter_;
};

std::string ToCsv(const std::vector<Carrier>& records, const Preset& preset) {
  DatabaseDir from(Bytes(records));
  return ExportText(from.db, preset);
}

// The header of the own format, as `separator` joins it.
std::string Header(char separator) {
  // The eleven named columns bring their separator along, while the track columns get one only
  // between them, so the line ends without a separator.
  std::string header;
  const char* names[] = {"Medium", "Musikart",    "Interpret",   "Titel",       "Jahr", "Aufnahme",
                         "Label",  "Bemerkung 1", "Bemerkung 2", "Bemerkung 3", "Wert"};
  for (const char* name : names)
    header += std::string(name) + separator;
  for (int k = 1; k <= kTrackCount; ++k)
    header += "Titel " + std::to_string(k) + (k < kTrackCount ? std::string(1, separator) : "");
  return header + "\r\n";
}

// The same two records show how the presets differ. With semicolons, "Hot; Action" needs quotes
// and "A, B" does not; with commas it is the other way round. kTabelleDeutsch also writes the
// UTF-8 mark, a comma in prices and an apostrophe before texts beginning with = or -, which a
// spreadsheet could take for formulas; the price -3,50 gets none.
TEST(Export, WritesTheHeaderAndOneLinePerCarrierInEachPreset) {
  const std::vector<Carrier> records = {
      Record({.medium = "CD",
              .genre = "Rock",
              .artist = "Die Ärzte",
              .title = "Das ist \"Rock\"",
              .year = "1998",
              .label = "Hot; Action",
              .remark1 = "=SUMME(A1)",
              .wert = 1250,
              .tracks = {"-1 Grad"}}),
      Record({.medium = "", .artist = "A, B", .title = "Zwei\r\nZeilen", .wert = -350})};
  // One separator fewer than there are tracks: the first record fills track 1 and needs one before
  // each further track, the second needs them between its empty tracks.
  const std::string tracks_empty(kTrackCount - 1, ';');
  EXPECT_EQ(ToCsv(records, kTabelleDeutsch),
            "\xEF\xBB\xBF" + Header(';') +
                "CD;Rock;Die Ärzte;\"Das ist \"\"Rock\"\"\";1998;;\"Hot; Action\";'=SUMME(A1);;;"
                "12,50;'-1 Grad" +
                tracks_empty + "\r\n" + ";;A, B;\"Zwei\r\nZeilen\";;;;;;;-3,50;" + tracks_empty +
                "\r\n");
  const std::string tracks_empty_rfc(kTrackCount - 1, ',');
  EXPECT_EQ(ToCsv(records, kCsvRfc4180),
            Header(',') +
                "CD,Rock,Die Ärzte,\"Das ist \"\"Rock\"\"\",1998,,Hot; Action,=SUMME(A1),,,12.50,"
                "-1 Grad" +
                tracks_empty_rfc + "\r\n" + ",,\"A, B\",\"Zwei\r\nZeilen\",,,,,,,-3.50," +
                tracks_empty_rfc + "\r\n");
}

// A collection that holds what CSV and spreadsheets trip over, field by field.
std::vector<Carrier> Collection() {
  // The texts with a leading apostrophe are the hard ones: '=schon already looks like a protected
  // =schon, so the import may strip an apostrophe only where the export added one. The plain
  // question mark must not count as a replaced character.
  const std::vector<std::string> texts = {"Grönemeyer", "Ärzte; Toten Hosen",
                                          "Sag \"Ja\"", "A, B und C",
                                          "=1+1",       "+49 30",
                                          "-Remix-",    "@home",
                                          "\tTab",      "'=schon",
                                          "''@zwei",    "'quote",
                                          " vorne",     "Zeile\r\nzwei",
                                          "nur\nLF",    "?",
                                          "ß½±°",       "0815"};
  std::vector<Carrier> records;
  for (int n = 0; n < 300; ++n) {
    Carrier record;
    const std::string& a = texts[static_cast<std::size_t>(n) % texts.size()];
    // 7 shares no divisor with the 18 texts, so b also runs through the whole list, in the order
    // 3, 10, 17, 6 and so on, and never equals a in the same record.
    const std::string& b = texts[static_cast<std::size_t>(n * 7 + 3) % texts.size()];
    record.SetText(kTontraeger, n % 9 == 0 ? "" : "MAXI-CD");
    record.SetText(kMusikart, n % 4 == 0 ? "" : Utf8ToCp437("Rythm & Blues"));
    // The number keeps artists apart when their text repeats after 18 records, so that the import
    // finds no duplicates.
    record.SetText(kInterpret, Utf8ToCp437(a) + std::to_string(n));
    record.SetText(kTitel, Utf8ToCp437(b));
    record.SetText(kJahr, std::to_string(1950 + n % 70));
    record.SetText(kAufnahme, Utf8ToCp437(b));
    record.SetText(kLabel, Utf8ToCp437(a));
    record.SetText(kBemerkung1, Utf8ToCp437(a + b));
    record.SetText(kBemerkung2, Utf8ToCp437(b));
    // Every byte a text may hold, in turns.
    std::string all;
    // Four records in a row start at 0x20 to 0x23 and step by 4, so together they cover 0x20 to
    // 0xFF with 56 bytes each. Cutting 0, 20 or 40 bytes off the front below brings later bytes
    // into the field as well, should it be too narrow for all 56.
    for (int c = 0x20 + n % 4; c < 0x100; c += 4)
      all += static_cast<char>(c);
    record.SetText(kBemerkung3, all.substr(static_cast<std::size_t>(n % 3) * 20));
    for (int k = 1; k <= kTrackCount; ++k)
      record.SetText(Einzeltitel(k),
                     Utf8ToCp437(texts[static_cast<std::size_t>(n + k) % texts.size()]));
    const std::int64_t prices[] = {0, 1250, -350, 99, 12345678, 5, -1};
    // The factor spreads the amounts: n = 1 gives 1250 * 2 = 2500, and n = 298 gives 12345678 *
    // 299 = 3691357722, more than a signed 32-bit number holds.
    record.SetWert(prices[n % 7] * (n + 1));
    records.push_back(record);
  }
  return records;
}

TEST(RoundTrip, ExportedAndImportedIntoAnEmptyDatabaseGivesTheSameRecordsInBothPresets) {
  const std::vector<Carrier> records = Collection();
  for (const Preset& preset : kPresets) {
    const std::string csv = ToCsv(records, preset);
    DatabaseDir to;
    const ImportPlan plan = PlanImport(to.db, csv);
    // The message calls front() on a list that should be empty. This works because gtest evaluates
    // the streamed part only when the check fails, and then the list has an entry.
    EXPECT_TRUE(plan.unreadable.empty()) << preset.name << ": " << plan.unreadable.front().reason;
    EXPECT_EQ(plan.duplicates, 0) << preset.name;
    EXPECT_EQ(plan.cutTexts, 0) << preset.name;
    EXPECT_EQ(plan.replacedCharacters, 0) << preset.name;
    EXPECT_TRUE(plan.ignoredColumns.empty()) << preset.name;
    // The empty genre matters: one record in four has no Musikart, and a genre given here would be
    // filled in and change its bytes.
    ImportAusfuehren(to.db, plan, "");
    EXPECT_EQ(to.File(), Bytes(records)) << preset.name;
  }
}

// A lone separator with exactly three digits behind it counts as a thousands mark: "12,345" is
// 1234500 and "0,125" is 12500. With four digits it is a decimal one and the rest is rounded, so
// "2,5555" gives 256. With both kinds present, the last is the decimal one. WertAusText differs:
// it reads "12,345" as 1235, and it stops at the widest amount where PriceFromText gives no value,
// as for "92233720368547758,08", one hundredth too much.
TEST(Price, IsReadAsSpreadsheetsWriteItBack) {
  const struct {
    const char* text;
    std::optional<std::int64_t> hundredths;
  } cases[] = {
      {"12,5", 1250},
      {"12,50", 1250},
      {"12.5", 1250},
      {"1.234,56", 123456},
      {"1,234.56", 123456},
      {"1234", 123400},
      {"", 0},
      {" 7 ", 700},
      {"-3,50", -350},
      {"+2", 200},
      {"1.234.567", 123456700},
      {"0,125", 12500},
      {"12,345", 1234500},
      {"0,1234", 12},
      {"0,005", 500},
      {"2,555", 255500},
      {"2,5555", 256},
      {",5", 50},
      {"abc", std::nullopt},
      {"12,50 €", 1250},
      {"-3,50 €", -350},
      {"12,50\u00A0€", 1250},
      {"€ 1.234,56", 123456},
      {"12,50 EUR", 1250},
      {"€", std::nullopt},
      {"12 $", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1.23.4", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"92233720368547758,08", std::nullopt},
      {"100000000000000000", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PriceFromText(c.text), c.hundredths) << c.text;
  // Every amount a record holds comes back, the widest the title entry takes among them.
  for (const std::int64_t wert :
       {WertAusText("99999999999999999"), std::int64_t{1234567890123456700},
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    // A text with two decimals cannot be mistaken for thousands, which need three digits behind
    // the separator. The smallest 64-bit amount has no positive counterpart, so neither function
    // may simply negate it.
    EXPECT_EQ(PriceFromText(PriceText(wert, ',')), wert) << wert;
    EXPECT_EQ(PriceFromText(PriceText(wert, '.')), wert) << wert;
  }
  EXPECT_EQ(PriceText(1250, ','), "12,50");
  // The sign must survive although the whole part is 0; dividing -5 by 100 alone would lose it.
  EXPECT_EQ(PriceText(-5, '.'), "-0.05");
  EXPECT_EQ(PriceText(12345678, ','), "123456,78");
}

// A record's size outweighs the kind of release: 7" gives Single even for an EP, 12" gives MAXI,
// 10" gives LP. Single or Maxi-Single turns a CD into MAXI-CD. A count in front such as 2x changes
// nothing, and "File, MP3" leaves the medium empty.
TEST(Discogs, MapsFormatsNamesAndReleasedAsTheReadmeTableSays) {
  const struct {
    const char* format;
    const char* medium;
  } formats[] = {
      {"CD, Album", "CD"},
      {"2xCD, Album, RE", "CD"},
      {"CDr, Maxi-Single", "MAXI-CD"},
      {"CD, Single", "MAXI-CD"},
      {"Vinyl, LP, Album", "LP"},
      {"2xVinyl, LP, Compilation", "LP"},
      {"Vinyl, 7\", 45 RPM, Single", "Single"},
      {"Vinyl, 7\", EP", "Single"},
      {"Vinyl, 12\", 33 ⅓ RPM, Maxi-Single", "MAXI"},
      {"Vinyl, 12\", EP", "MAXI"},
      {"Vinyl, 10\"", "LP"},
      {"Cassette, Album", "MC"},
      // The collection export names a record by its size or as LP, without "Vinyl".
      {"LP, Album", "LP"},
      {"2xLP, Album, RE", "LP"},
      {"7\", Single, Pap", "Single"},
      {"7\", EP", "Single"},
      {"12\"", "MAXI"},
      {"12\", 33 ⅓ RPM, Maxi-Single", "MAXI"},
      {"10\", Album", "LP"},
      {"Cass, Album", "MC"},
      {"Flexi, 7\", Single", "Single"},
      {"Lathe, 12\"", "MAXI"},
      {"DAT", "DAT"},
      {"File, MP3", ""},
      {"", ""},
  };
  for (const auto& f : formats)
    EXPECT_EQ(discogs::MediumOfFormat(f.format), f.medium) << f.format;
  // A number in parentheses is dropped only at the end of a name, which is the end of the text or
  // a comma. In "The (2) Bears" and "Live (1986)x" more of the name follows, so it stays.
  EXPECT_EQ(discogs::WithoutNumbering("Prince (2)"), "Prince");
  EXPECT_EQ(discogs::WithoutNumbering("Kid (10), Prince (2)"), "Kid, Prince");
  EXPECT_EQ(discogs::WithoutNumbering("Live (1986)x"), "Live (1986)x");
  EXPECT_EQ(discogs::WithoutNumbering("The (2) Bears"), "The (2) Bears");
  EXPECT_EQ(discogs::FirstLabel("Polydor (2), Polydor, Metronome"), "Polydor");
  EXPECT_EQ(discogs::YearOfReleased("0"), "");
  EXPECT_EQ(discogs::YearOfReleased("1984"), "1984");
}

// The literals here are UTF-8 but the import's messages hold CP437, so an expected reason with an
// umlaut must pass through this. Pure ASCII is the same in both.
std::string Cp(std::string_view utf8) {
  return Utf8ToCp437(utf8);
}

// The defaults describe an import in the own format and UTF-8 with nothing to report, so a case
// names just what departs from that. cut counts texts, replaced counts characters.
struct Expected {
  std::vector<Disc> taken{};
  int duplicates = 0, cut = 0, replaced = 0;
  std::vector<UnreadableLine> unreadable{};
  std::vector<std::string> ignored{};
  Source source = Source::kOwn;
  Encoding encoding = Encoding::kUtf8;
};

const std::string kDiscogsHeader =
    "Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,Date Added,"
    "Collection Media Condition,Collection Sleeve Condition,Collection Notes\n";

TEST(Import, FindsInSmallFilesWhatTheDialogShows) {
  // The partner for the duplicate case. Medium, artist and title must agree, with case counted:
  // "CD,Da,Sein" is in the database and the second "CD,Neu,X" repeats a row, which makes 2, while
  // "CD,neu,X" and "LP,Da,Sein" are new.
  const std::vector<Carrier> stored = {Record({.medium = "CD", .artist = "Da", .title = "Sein"})};
  const struct {
    const char* name;
    std::string file;
    Expected expected;
  } cases[] = {
      {"columns in another order and case, some missing, one unknown",
       "TITEL;interpret;Farbe;wert\r\nEins;Band;rot;3\r\n",
       {.taken = {{.artist = "Band", .title = "Eins", .wert = 300}}, .ignored = {"Farbe"}}},
      {"as LibreOffice saved the spreadsheet: LF, no mark, every text quoted, 12.5",
       "\"Medium\";\"Interpret\";\"Titel\";\"Wert\";\"Bemerkung 1\"\n"
       "\"LP\";\"Grönemeyer\";\"Bochum\";12.5;\"'=1+1\"\n",
       {.taken = {{.medium = "LP",
                   .artist = "Grönemeyer",
                   .title = "Bochum",
                   .remark1 = "=1+1",
                   .wert = 1250}}}},
      {"Windows-1252 when the bytes are no UTF-8, a medium in other letters",
       "Medium;Interpret;Titel\r\ncd;Gr\xF6nemeyer;\x84Mensch\x93 \x80\r\n",
       {.taken = {{.medium = "CD", .artist = "Grönemeyer", .title = "?Mensch? ?"}},
        .replaced = 3,
        .encoding = Encoding::kWindows1252}},
      {"the mark, and characters CP437 lacks",
       "\xEF\xBB\xBFInterpret,Titel\r\nBjörk,Ωmega „Ł“\r\n",
       {.taken = {{.artist = "Björk", .title = "Ωmega ???"}},
        .replaced = 3,
        .encoding = Encoding::kUtf8WithMark}},
      {"duplicates in the database and within the file; case counts",
       "Medium,Interpret,Titel\nCD,Da,Sein\nCD,Neu,X\nCD,Neu,X\nCD,neu,X\nLP,Da,Sein\n",
       {.taken = {{.medium = "CD", .artist = "Neu", .title = "X"},
                  {.medium = "CD", .artist = "neu", .title = "X"},
                  {.medium = "LP", .artist = "Da", .title = "Sein"}},
        .duplicates = 2}},
      {"texts too long are cut to their field",
       "Interpret,Titel,Jahr\nA,1234567890123456789012345678901234,19845\n",
       {.taken = {{.artist = "A", .title = "123456789012345678901234567890", .year = "1984"}},
        .cut = 2}},
      {"blanks behind a text are no text cut",
       "Interpret,Titel\nA," + std::string("B") + std::string(40, ' ') + "\nÄ" +
           std::string(40, ' ') + ",C\n",
       {.taken = {{.artist = "A", .title = "B"}, {.artist = "Ä", .title = "C"}}}},
      {"a line with too many fields, a price that means nothing, no title, an unclosed quote",
       "Interpret,Titel,Wert\nA,B,1\nA,C,1,zu viel\nA,D,zwölf\nE,,1\n\"A\",\"Zeile\nmit Bruch\",2\n"
       "A,\"offen,3\nB,nie,4\n",
       {.taken = {{.artist = "A", .title = "B", .wert = 100},
                  {.artist = "A", .title = "Zeile\nmit Bruch", .wert = 200}},
        .unreadable = {{3, "zu viele Felder: 4, die Kopfzeile hat 3"},
                       {4, Cp("Wert <zwölf> ist kein Betrag")},
                       {5, "Interpret oder Titel fehlt"},
                       {8, Cp("Anführungszeichen nicht geschlossen")}}}},
      {"a closing quote with more of its field behind it spoils its line alone; 12\" stays",
       "Interpret;Titel;Medium\nBowie;\"Heroes\" (Live);LP\nEno;Another Green World;LP\n"
       "Fripp;12\" Exposure;LP\n",
       {.taken = {{.medium = "LP", .artist = "Eno", .title = "Another Green World"},
                  {.medium = "LP", .artist = "Fripp", .title = "12\" Exposure"}},
        .unreadable = {{2, Cp("Anführungszeichen im Feld nicht verdoppelt")}}}},
      {"such a quote in a field over two lines, CR LF, and the lines after it counted on",
       "Interpret,Titel\r\n\"Zwei\r\nZeilen \"x\" y\",B\r\nC,D\r\nE,\"offen\r\n",
       {.taken = {{.artist = "C", .title = "D"}},
        .unreadable = {{2, Cp("Anführungszeichen im Feld nicht verdoppelt")},
                       {5, Cp("Anführungszeichen nicht geschlossen")}}}},
      {"such a quote in the header: no columns to read the rest by",
       "Interpret,\"Titel\" x\nA,B\n",
       {.unreadable = {{1, Cp("Anführungszeichen im Feld nicht verdoppelt")}}}},
      {"blank lines before the header, whose separator counts",
       "\r\n  \r\nInterpret;Titel\r\nA;B\r\n",
       {.taken = {{.artist = "A", .title = "B"}}}},
      {"a file without a header line",
       "\r\n",
       {.unreadable = {{1, "die Datei hat keine Kopfzeile"}}}},
      {"a header whose quote is never closed is named once, for that",
       "\nInterpret,\"Titel\nA,B\n",
       {.unreadable = {{2, Cp("Anführungszeichen nicht geschlossen")}}}},
      {"a header that names no column of ours",
       "Name,Album\nA,B\n",
       {.unreadable = {{1,
                        "die Kopfzeile nennt keine Spalte des Katalogs (Medium, Interpret, "
                        "Titel, ...)"}},
        .ignored = {"Name", "Album"}}},
      {"the Discogs collection export",
       kDiscogsHeader +
           "POCP-2231,Prince (2),Purple Rain,\"Warner Bros. Records, Warner Bros. (2)\","
           "\"Vinyl, 7\"\", Single\",5,0,123,Uncategorized,2020-01-02 10:00:00,"
           "Near Mint (NM or M-),Very Good Plus (VG+),\"signiert\nvon Prince\"\n"
           ",Kraftwerk,Autobahn,Philips (3),\"CD, Album, RE\",,1974,456,Uncategorized,"
           "2021-05-06 11:00:00,,,\n",
       {.taken = {{.medium = "Single",
                   .artist = "Prince",
                   .title = "Purple Rain",
                   .year = "",
                   .label = "Warner Bros. Records",
                   .remark1 = "Kat.-Nr.: POCP-2231"},
                  {.medium = "CD",
                   .artist = "Kraftwerk",
                   .title = "Autobahn",
                   .year = "1974",
                   .label = "Philips"}},
        .ignored = {"Rating", "release_id", "CollectionFolder", "Date Added"},
        .source = Source::kDiscogs}},
  };
  for (const auto& c : cases) {
    DatabaseDir dir(Bytes(stored));
    const ImportPlan plan = PlanImport(dir.db, c.file);
    const Expected& e = c.expected;
    EXPECT_EQ(plan.source, e.source) << c.name;
    EXPECT_EQ(plan.encoding, e.encoding) << c.name;
    EXPECT_EQ(plan.stored, 1) << c.name;
    ASSERT_EQ(plan.carriers.size(), e.taken.size()) << c.name;
    for (std::size_t k = 0; k < e.taken.size(); ++k) {
      const Carrier& got = plan.carriers[k];
      const Carrier want = Record(e.taken[k]);
      if (plan.source == Source::kDiscogs) {
        // The conditions and notes are checked below; here the other fields.
        for (const Field f : {kTontraeger, kInterpret, kTitel, kJahr, kLabel, kBemerkung1})
          EXPECT_EQ(got.Text(f), want.Text(f)) << c.name << ", carrier " << k;
      } else {
        EXPECT_EQ(got, want) << c.name << ", carrier " << k << ": " << got.Text(kTitel);
      }
    }
    EXPECT_EQ(plan.duplicates, e.duplicates) << c.name;
    EXPECT_EQ(plan.cutTexts, e.cut) << c.name;
    EXPECT_EQ(plan.replacedCharacters, e.replaced) << c.name;
    ASSERT_EQ(plan.unreadable.size(), e.unreadable.size()) << c.name;
    for (std::size_t k = 0; k < e.unreadable.size(); ++k) {
      EXPECT_EQ(plan.unreadable[k].line, e.unreadable[k].line) << c.name;
      EXPECT_EQ(plan.unreadable[k].reason, e.unreadable[k].reason) << c.name;
    }
    // Names come in the order of the header. The Discogs condition and notes columns are not among
    // them, since they become remarks.
    EXPECT_EQ(plan.ignoredColumns, e.ignored) << c.name;
    // Checking writes nothing.
    EXPECT_EQ(dir.File(), Bytes(stored)) << c.name;
  }
}

TEST(Import, DiscogsConditionsAndNotesBecomeRemarksAndTheGenreIsChosenOnce) {
  DatabaseDir dir;
  const ImportPlan plan =
      PlanImport(dir.db, kDiscogsHeader +
                             "K1,A (2),T,L,Cassette,,1990,1,U,D,Mint (M),Good (G),\"erste\r\n"
                             "zweite\"\nK2,B,T,L,DAT,,0,1,U,D,,,\n");
  ASSERT_EQ(plan.carriers.size(), 2u);
  EXPECT_EQ(plan.carriers[0].Text(kBemerkung2), Cp("Medium: Mint (M), Hülle: Good (G)"));
  // The CR LF in the note has become two blanks, one for each character.
  EXPECT_EQ(plan.carriers[0].Text(kBemerkung3), "erste  zweite");
  // The genre goes to records that have none; the Discogs header brings no genre column, so here
  // both take it.
  ImportAusfuehren(dir.db, plan, "Independent");
  const std::string file = dir.File();
  ASSERT_EQ(file.size(), 2 * kRecordLength);
  Carrier second;
  // copy takes the length first and then the position, so this fetches the second record.
  file.copy(second.bytes.data(), kRecordLength, kRecordLength);
  EXPECT_EQ(second.Text(kMusikart), "Independent");
  EXPECT_EQ(second.Text(kTontraeger), "DAT");
  EXPECT_EQ(second.Text(kJahr), "");
  EXPECT_EQ(dir.dir().Read("DATEI.BAK"), "");
}

TEST(Import, AddsBehindTheRecordsAndKeepsTheOldDatabaseAsBackup) {
  const std::vector<Carrier> stored = {Record({.medium = "CD", .artist = "Alt", .title = "1"})};
  DatabaseDir dir(Bytes(stored));
  const ImportPlan plan = PlanImport(dir.db, "Interpret;Titel;Musikart\nNeu;2;\nNeu;3;Jazz\n");
  // "Rock" fills the empty Musikart of the first row, while the second keeps its "Jazz".
  ImportAusfuehren(dir.db, plan, "Rock");
  EXPECT_EQ(dir.File(), Bytes({stored[0], Record({.genre = "Rock", .artist = "Neu", .title = "2"}),
                               Record({.genre = "Jazz", .artist = "Neu", .title = "3"})}));
  EXPECT_EQ(dir.dir().Read("DATEI.BAK"), Bytes(stored));
  EXPECT_FALSE(dir.dir().Exists("PROBE.TMP"));
  // Asked through the handle that was open before the import, so the handle must have moved on to
  // the new content.
  EXPECT_EQ(SatzAnzahl(dir.db), 3);
}

TEST(Import, PastTheLastRecordNumberIsRefusedWhole) {
  std::string full;
  // Stops one short of the limit, so that one more record still fits and two do not.
  for (int n = 1; n <= kMaxRecords - 1; ++n)
    full += Bytes({Record({.medium = "CD", .artist = "A", .title = std::to_string(n)})});
  DatabaseDir dir(full);
  const ImportPlan two = PlanImport(dir.db, "Interpret,Titel\nB,1\nB,2\n");
  EXPECT_EQ(two.stored, kMaxRecords - 1);
  // Planning succeeds and merely flags the excess; the failure comes when the plan is carried out.
  // It must come before the file is touched, so the size stays the same and no backup appears.
  EXPECT_TRUE(two.TooMany());
  EXPECT_EQ(FailureOf([&] { ImportAusfuehren(dir.db, two, ""); }).kind(),
            platform::FailureKind::kIndex);
  EXPECT_EQ(dir.File().size(), full.size());
  EXPECT_FALSE(dir.dir().Exists("DATEI.BAK"));
  // One record brings the total to exactly kMaxRecords, which is still allowed.
  const ImportPlan one = PlanImport(dir.db, "Interpret,Titel\nB,1\n");
  EXPECT_FALSE(one.TooMany());
}

}  // namespace
}  // namespace rf::exchange
