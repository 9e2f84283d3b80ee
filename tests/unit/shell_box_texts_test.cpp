// Every key of the five boxes against its text, byte for byte in CP437.
#include "shell/box_texts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/cp437.h"

namespace rf::shell {
namespace {

// The facts the texts draw on, the same for every case.
struct Fixture {
  // The order of these three members matters: the console is built on the trace and the app on the
  // console, and members are initialised in the order they are declared.
  std::ostringstream trace;
  platform::Console console{trace, false};
  App app{console};

  // Sets the record fields and the number that the texts read from the app. What a caller passes
  // along is kept apart, in the BoxFacts below.
  Fixture() {
    Carrier& work = app.buffers.Arbeitssatz;
    work.SetText(kTontraeger, "LP");
    work.SetText(kMusikart, "Folk");
    work.SetText(kInterpret, "Morlands");
    work.SetText(kTitel, "Nebelhorn");
    work.SetText(kLabel, "Rillenwerk");
    app.currentRecordNumber = 5;
  }
};

// What the callers name, also the same for every case: each key takes the facts it names.
const std::string kGenre = Utf8ToCp437("Österreichisch");
// Has to stay below kGenre: objects of one file are initialised from top to bottom, so further up
// it would read the genre before it is set.
const BoxFacts kNamed{.genre = kGenre, .page = 12};
const BoxFacts kFailure{.file = "/daten/NEU.DB", .reason = "Zugriff verweigert"};
const BoxFacts kReplaced{.file = "NEU.DB"};

struct Case {
  Box box;
  const char* key;
  const char* utf8;  // the expected text as written in UTF-8; CR LF written out
  // A reference, so the facts must live as long as the table, as the constants above do. A row
  // that names none gets kNamed.
  const BoxFacts& facts = kNamed;
};

// The texts are compared byte for byte, so odd spacing is part of what is expected: the blank in
// "<NEU.DB >", the blanks before some line breaks and the two before a number. Tidying them here
// would make the test fail. The two printer keys are in lower case, and their upper-case form
// counts as unknown.
const Case kCases[] = {
    {Box::kError, "KEINTITEL", "Die Felder <Interpret> und <Titel> müssen Eingaben enthalten!"},
    {Box::kError, "DOPPELT", "Der Datensatz <Morlands> - <Nebelhorn> ist schon vorhanden!"},
    {Box::kError, "MUSIKART", "Die Musikart <Österreichisch> existiert schon!"},
    {Box::kError, "MNICHTGEFUNDEN", "Musikart <Österreichisch> nicht gefunden!"},
    {Box::kError, "KEINEDATEI",
     "Es wurde noch keine Datei angelegt! Bitte legen Sie unter dem Menüpunkt <DATEI-NEU> eine "
     "neue Datei an oder öffnen Sie eine Datei!"},
    {Box::kError, "KEINEDATEN", "Keine Daten vorhanden!"},
    {Box::kError, "NICHTGEFUNDEN", "Keine Datensätze mit dem Suchbegriff gefunden!"},
    {Box::kError, "druckeroffline",
     "Der Drucker ist nicht ONLINE! Bitte den Drucker einschalten und Druckvorgang wiederholen!"},
    {Box::kError, "keinpapier", "Der Drucker ist nicht ONLINE oder es ist kein Papier eingelegt!"},
    {Box::kError, "DATEIFEHLER",
     "Die Datei </daten/NEU.DB> konnte nicht bearbeitet werden:\r\nZugriff verweigert", kFailure},
    {Box::kError, "DATEIBENUTZT",
     "Die Datei <NEU.DB> wird gerade von einem anderen Programm benutzt!\r\nBitte schließen Sie "
     "die Datei dort oder wählen Sie eine andere Datei!",
     kReplaced},
    {Box::kQuestion, "LOESCHEN", "Datensatz Nr.  5 löschen?"},
    {Box::kQuestion, "MLOESCHEN", "Soll die Musikart <Österreichisch> \r\ngelöscht werden?"},
    {Box::kQuestion, "DATEIDEL",
     "Die Datei <NEU.DB> existiert bereits!\r\nSoll die Datei <NEU.DB > überschrieben \r\n"
     "werden?",
     kReplaced},
    {Box::kQuestion, "SEITENEU", "Seite Nr.  12 drucken?"},
    {Box::kQuestion, "SEITENEU-G", "Seite Nr.  12 drucken?\r\nMusikart <Folk>..."},
    {Box::kQuestion, "SEITENEU-G2", "Seite Nr.  12 drucken?\r\nLabel <Rillenwerk>..."},
    {Box::kQuestion, "SEITENEU-G3", "Seite Nr.  12 drucken?\r\nTonträger <LP>..."},
    {Box::kInfo1, "MUSIKARTHINZU", "Musikart <Österreichisch> wurde hinzugefügt!"},
    {Box::kInfo1, "MLOESCH", "Musikart <Österreichisch> wurde gelöscht!"},
    {Box::kInfo2, "DBHINZU", "Datensatz wurde gespeichert!"},
    {Box::kInfo2, "DBGEAENDERT", "Datensatz wurde geändert!"},
    {Box::kInfo2, "DBDELETE", "Datensatz Nr.  5 wurde gelöscht!"},
    {Box::kInfo2, "SORTFERTIG", "Datensätze wurden sortiert!"},
    {Box::kInfo2, "DRUCKFERTIG", "Druckvorgang beendet!"},
    // Keys are compared exactly, and each box knows only its own: anything else shows the key.
    {Box::kError, "keinedatei", "keinedatei"},
    {Box::kError, "DRUCKEROFFLINE", "DRUCKEROFFLINE"},
    {Box::kError, "DBHINZU", "DBHINZU"},
    {Box::kInfo2, "LOESCHEN", "LOESCHEN"},
    {Box::kQuestion, "", ""},
};

TEST(BoxTexts, EveryKeyShowsItsTextByteForByte) {
  Fixture f;
  for (const Case& c : kCases) {
    // The same facts go to every key of a kind, so a text must pick out those it needs and ignore
    // the rest.
    EXPECT_EQ(BoxText(f.app, c.box, c.key, c.facts), Utf8ToCp437(c.utf8)) << c.key;
  }
}

TEST(BoxTexts, UmlautsAreSingleCp437Bytes) {
  Fixture f;
  // 0x94 is ö and 0x84 is ä in CP437. They are written as bytes because the table above sends its
  // expected texts through Utf8ToCp437, and a mistake in that conversion could go unnoticed there.
  EXPECT_EQ(BoxText(f.app, Box::kQuestion, "LOESCHEN"), "Datensatz Nr.  5 l\x94schen?");
  EXPECT_EQ(BoxText(f.app, Box::kInfo2, "SORTFERTIG"), "Datens\x84tze wurden sortiert!");
}

TEST(BoxTexts, NegativeNumbersCarryTheirSignInsteadOfTheBlank) {
  Fixture f;
  // The place before a single digit is a blank for 5, giving "Nr.  5", and holds the sign for -3,
  // giving "Nr. -3".
  f.app.currentRecordNumber = -3;
  EXPECT_EQ(BoxText(f.app, Box::kInfo2, "DBDELETE"),
            Utf8ToCp437("Datensatz Nr. -3 wurde gelöscht!"));
}

TEST(BoxTexts, RecordFieldsLoseTrailingBlanksOnly) {
  Fixture f;
  // The two leading blanks must survive, while no blanks from the end of the field may appear
  // before the closing bracket.
  f.app.buffers.Arbeitssatz.SetText(kInterpret, "  The Band");
  EXPECT_EQ(BoxText(f.app, Box::kError, "DOPPELT"),
            "Der Datensatz <  The Band> - <Nebelhorn> ist schon vorhanden!");
}

TEST(BoxTexts, AFileFailureWithoutANameShowsItsReason) {
  Fixture f;
  // Without a file name the sentence itself changes, to "Eine Datei", instead of showing an empty
  // pair of brackets.
  EXPECT_EQ(BoxText(f.app, Box::kError, "DATEIFEHLER", {.reason = "Keine Datenbank offen"}),
            "Eine Datei konnte nicht bearbeitet werden:\r\nKeine Datenbank offen");
}

struct InfoCase {
  std::vector<std::string> lines;
  // The number of the last line shown, counted from 1. In these cases it is one more than the
  // lines there are.
  int lineMark;
  std::string expected;
};

TEST(BoxTexts, InformationShowsLinesToTheMarkEachEndedByCrLf) {
  const InfoCase cases[] = {
      // Three lines: the mark is 4, so one empty line follows.
      {{"Rillenfix", "Version 5", "Viel Spass"}, 4, "Rillenfix\r\nVersion 5\r\nViel Spass\r\n\r\n"},
      // A line that is a lone CR gives a line break, not CR CR LF.
      {{"oben", "\r", "unten"}, 4, "oben\r\n\r\nunten\r\n\r\n"},
      {{"oben", "", "unten"}, 4, "oben\r\n\r\nunten\r\n\r\n"},
      // No information text: the mark is 1.
      {{}, 1, "\r\n"},
  };
  for (const InfoCase& c : cases) {
    // Built anew for each case, so no line of an earlier information text is left over.
    Fixture f;
    f.app.info.lines = c.lines;
    f.app.info.lineMark = c.lineMark;
    EXPECT_EQ(BoxText(f.app, Box::kProgramInfo, "INFO"), c.expected);
  }
}

}  // namespace
}  // namespace rf::shell
