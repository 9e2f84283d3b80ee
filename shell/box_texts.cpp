// The box texts, one table per box, in the words the collector has always seen.
#include "shell/box_texts.h"

#include <functional>
#include <span>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::shell {

namespace {

// The line break inside box texts. It is wrapped in std::string wherever it is joined with +,
// because std::string has no + for a string_view; += takes it directly.
constexpr std::string_view kCrLf = "\r\n";

// What a text is made from.
struct Facts {
  // Both members are references, so a Facts must not outlive the BoxText call that builds it. The
  // texts are returned as strings of their own and keep nothing of it.
  const App& app;
  const BoxFacts& named;
};

// Pairs a key with a function instead of a finished text, so the text is made when the box is
// shown and names the state of that moment.
struct KeyText {
  std::string_view key;
  std::function<std::string(const Facts&)> text;
};

// Reads whatever record is in the Arbeitssatz at the time of the call. A caller whose text names
// an artist, title, genre, label or medium through this must have that record there first.
std::string Work(const Facts& f, Field field) {
  return f.app.buffers.Arbeitssatz.Text(field);
}
std::string Genre(const Facts& f) {
  return std::string(f.named.genre);
}
// The number comes from currentRecordNumber, independent of which record the Arbeitssatz holds.
std::string Record(const Facts& f) {
  return DecimalText(f.app.currentRecordNumber);
}
// The common first line of the four page questions; the three with a suffix add a second line to
// it.
std::string Page(const Facts& f) {
  return "Seite Nr. " + DecimalText(f.named.page) + " drucken?";
}

// The table is built at the first call and then reused for the rest of the run. That works because
// its functions capture nothing: each changing value reaches them through Facts. The other tables
// follow the same pattern.
const std::vector<KeyText>& ErrorTexts() {
  static const std::vector<KeyText> texts = {
      {"KEINTITEL",
       [](const Facts&) -> std::string {
         return "Die Felder <Interpret> und <Titel> müssen Eingaben enthalten!"_cp;
       }},
      {"DOPPELT",
       [](const Facts& f) {
         // Names the artist and title in the Arbeitssatz, not values from BoxFacts.
         return "Der Datensatz <" + Work(f, kInterpret) + "> - <" + Work(f, kTitel) +
                "> ist schon vorhanden!";
       }},
      {"MUSIKART",
       [](const Facts& f) { return "Die Musikart <" + Genre(f) + "> existiert schon!"; }},
      {"MNICHTGEFUNDEN",
       [](const Facts& f) { return "Musikart <" + Genre(f) + "> nicht gefunden!"; }},
      {"MUSIKARTVOLL",
       [](const Facts&) {
         return "Die Liste der Musikarten ist voll! Es sind höchstens "_cp +
                std::to_string(kMaxGenres) + " Musikarten möglich."_cp;
       }},
      {"KEINEDATEI",
       [](const Facts&) {
         return "Es wurde noch keine Datei angelegt! Bitte legen Sie unter " +
                "dem Menüpunkt <DATEI-NEU> eine neue Datei an oder öffnen "_cp + "Sie eine Datei!";
       }},
      {"KEINEDATEN", [](const Facts&) -> std::string { return "Keine Daten vorhanden!"; }},
      {"NICHTGEFUNDEN",
       [](const Facts&) -> std::string {
         return "Keine Datensätze mit dem Suchbegriff gefunden!"_cp;
       }},
      {"druckeroffline",
       [](const Facts&) -> std::string {
         return "Der Drucker ist nicht ONLINE! Bitte den Drucker einschalten und "
                "Druckvorgang wiederholen!";
       }},
      {"keinpapier",
       [](const Facts&) -> std::string {
         return "Der Drucker ist nicht ONLINE oder es ist kein Papier eingelegt!";
       }},
      {"DATEIFEHLER",
       [](const Facts& f) {
         // Without a file name the sentence starts with "Eine Datei", which avoids showing an
         // empty "<>". The reason follows on a line of its own.
         const std::string what = f.named.file.empty()
                                      ? std::string("Eine Datei")
                                      : "Die Datei <" + std::string(f.named.file) + ">";
         return what + " konnte nicht bearbeitet werden:" + std::string(kCrLf) +
                std::string(f.named.reason);
       }},
      {"DATEIBENUTZT",
       [](const Facts& f) {
         return "Die Datei <" + std::string(f.named.file) +
                "> wird gerade von einem anderen Programm benutzt!" + std::string(kCrLf) +
                "Bitte schließen Sie die Datei dort oder wählen Sie eine andere Datei!"_cp;
       }},
      {"IMPORTVOLL",
       [](const Facts& f) {
         // Only words the refusal: nothing is added up or compared here. The two counts come from
         // BoxFacts and show as 0 when the caller leaves them out.
         return "Die Datenbank hat"_cp + DecimalText(f.named.records) + " Datensätze, mit den"_cp +
                DecimalText(f.named.added) + " neuen wären es mehr als"_cp +
                DecimalText(kMaxRecords) + "!" + std::string(kCrLf) +
                "Es wurde nichts importiert."_cp;
       }},
  };
  return texts;
}

const std::vector<KeyText>& QuestionTexts() {
  static const std::vector<KeyText> texts = {
      {"LOESCHEN", [](const Facts& f) { return "Datensatz Nr. " + Record(f) + " löschen?"_cp; }},
      {"MLOESCHEN",
       [](const Facts& f) {
         return "Soll die Musikart <" + Genre(f) + "> " + std::string(kCrLf) +
                "gelöscht werden?"_cp;
       }},
      {"DATEIDEL",
       [](const Facts& f) {
         const std::string name(f.named.file);
         return "Die Datei <" + name + "> existiert bereits!" + std::string(kCrLf) +
                "Soll die Datei <" + name + " > überschrieben "_cp + std::string(kCrLf) + "werden?";
       }},
      {"SEITENEU", [](const Facts& f) { return Page(f); }},
      {"SEITENEU-G",
       [](const Facts& f) {
         // The second line tells which group the page belongs to, taken from the Arbeitssatz: the
         // genre for "SEITENEU-G", the label for "SEITENEU-G2" and the medium for "SEITENEU-G3".
         return Page(f) + std::string(kCrLf) + "Musikart <" + Work(f, kMusikart) + ">...";
       }},
      {"SEITENEU-G2",
       [](const Facts& f) {
         return Page(f) + std::string(kCrLf) + "Label <" + Work(f, kLabel) + ">...";
       }},
      {"SEITENEU-G3",
       [](const Facts& f) {
         return Page(f) + std::string(kCrLf) + "Tonträger <"_cp + Work(f, kTontraeger) + ">...";
       }},
  };
  return texts;
}

const std::vector<KeyText>& Info1Texts() {
  static const std::vector<KeyText> texts = {
      {"MUSIKARTHINZU",
       [](const Facts& f) { return "Musikart <" + Genre(f) + "> wurde hinzugefügt!"_cp; }},
      {"MLOESCH", [](const Facts& f) { return "Musikart <" + Genre(f) + "> wurde gelöscht!"_cp; }},
  };
  return texts;
}

// InfoBox2 passes empty BoxFacts, so a text in this table can draw only on the App. "DBDELETE"
// does so through currentRecordNumber, which must still be the deleted record's number when the
// box opens.
const std::vector<KeyText>& Info2Texts() {
  static const std::vector<KeyText> texts = {
      {"DBHINZU", [](const Facts&) -> std::string { return "Datensatz wurde gespeichert!"; }},
      {"DBGEAENDERT", [](const Facts&) -> std::string { return "Datensatz wurde geändert!"_cp; }},
      {"DBDELETE",
       [](const Facts& f) { return "Datensatz Nr. " + Record(f) + " wurde gelöscht!"_cp; }},
      {"SORTFERTIG", [](const Facts&) -> std::string { return "Datensätze wurden sortiert!"_cp; }},
      {"DRUCKFERTIG", [](const Facts&) -> std::string { return "Druckvorgang beendet!"; }},
      {"EXPORTFERTIG",
       [](const Facts&) -> std::string { return "Datensätze wurden exportiert!"_cp; }},
      {"IMPORTFERTIG",
       [](const Facts&) -> std::string { return "Datensätze wurden importiert!"_cp; }},
  };
  return texts;
}

// Lines 1 to the line mark: the mark is one past the last line read, so an empty line always
// closes the text.
std::string InformationText(const App& app) {
  std::string text;
  // With two lines read the mark is 3: positions 1 and 2 give the lines, and position 3 gives the
  // empty closing line. A mark of 0 gives an empty text.
  for (int position = 1; position <= app.info.lineMark; ++position) {
    const std::size_t i = static_cast<std::size_t>(position - 1);
    // The mark may lie beyond the stored lines, so a position without an entry counts as an empty
    // line instead of reading past the end.
    const std::string line = i < app.info.lines.size() ? app.info.lines[i] : std::string();
    if (line != "\r")
      text += line;
    // Added for every position, also for a line that is just "\r". Such a line is left out above
    // so that its carriage return does not appear twice.
    text += kCrLf;
  }
  return text;
}

const std::vector<KeyText>& ProgramInfoTexts() {
  static const std::vector<KeyText> texts = {
      {"INFO", [](const Facts& f) { return InformationText(f.app); }},
  };
  return texts;
}

const std::vector<KeyText>& TextsOf(Box box) {
  switch (box) {
    case Box::kError:
      return ErrorTexts();
    case Box::kQuestion:
      return QuestionTexts();
    case Box::kInfo1:
      return Info1Texts();
    case Box::kInfo2:
      return Info2Texts();
    case Box::kProgramInfo:
      return ProgramInfoTexts();
  }
  // Each Box value returns inside the switch. This line gives the function a result for a value
  // outside the enumeration, where running off the end would be undefined.
  return ErrorTexts();
}

}  // namespace

std::string BoxText(const App& app, Box box, std::string_view key, const BoxFacts& facts) {
  // Keys are compared exactly, including case: "druckeroffline" is found, "DRUCKEROFFLINE" is not.
  // The first match wins, so a second entry with the same key in one table would never be reached.
  // The same key may stand in different tables, since just the table of `box` is searched.
  for (const KeyText& entry : TextsOf(box)) {
    if (entry.key == key)
      return entry.text(Facts{app, facts});
  }
  return std::string(key);
}

}  // namespace rf::shell
