// The box texts, one table per box, in the words the collector has always seen.
#include "shell/box_texts.h"

#include <functional>
#include <span>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::shell {

namespace {

// A string_view cannot be added to a std::string with "+", so the texts below wrap it in
// std::string; "+=" takes it as it is.
constexpr std::string_view kCrLf = "\r\n";

// One entry of a table. The text is a function and not a string, because the tables are built once
// while names, numbers and pages in them change: each lookup runs the function on the current
// `app`.
struct KeyText {
  // A view without a copy, so it has to refer to text that outlives the table, as the string
  // literals below do.
  std::string_view key;
  std::function<std::string(const App&)> text;
};

// Reads the Arbeitssatz at the moment of the lookup, so the record a box is to name must already
// be there.
std::string Work(const App& app, Field field) {
  return app.records.buffers.Arbeitssatz.Text(field);
}
std::string Genre(const App& app) {
  return app.genres.genreName;
}
std::string Record(const App& app) {
  return DecimalText(app.pointers.currentRecordNumber);
}
// The common first line of the four "SEITENEU" questions; page 3 gives "Seite Nr. 3 drucken?".
std::string Page(const App& app) {
  return "Seite Nr. " + DecimalText(app.printJob.pageNumber) + " drucken?";
}

// Built at the first call and kept for the rest of the run, so the returned reference stays valid.
// The other tables work the same way.
const std::vector<KeyText>& ErrorTexts() {
  static const std::vector<KeyText> texts = {
      {"KEINTITEL",
       [](const App&) -> std::string {
         return "Die Felder <Interpret> und <Titel> müssen Eingaben enthalten!"_cp;
       }},
      {"DOPPELT",
       [](const App& a) {
         return "Der Datensatz <" + Work(a, kInterpret) + "> - <" + Work(a, kTitel) +
                "> ist schon vorhanden!";
       }},
      {"MUSIKART", [](const App& a) { return "Die Musikart <" + Genre(a) + "> existiert schon!"; }},
      {"MNICHTGEFUNDEN",
       [](const App& a) { return "Musikart <" + Genre(a) + "> nicht gefunden!"; }},
      {"MUSIKARTVOLL",
       [](const App&) {
         // The limit comes from the constant, so the message follows when kMaxGenres changes.
         return "Die Liste der Musikarten ist voll! Es sind höchstens "_cp +
                std::to_string(kMaxGenres) + " Musikarten möglich."_cp;
       }},
      {"KEINEDATEI",
       [](const App&) {
         // The suffix _cp belongs to one literal only and is put on the piece with umlauts. It
         // also makes the additions possible, since two bare literals cannot be added.
         return "Es wurde noch keine Datei angelegt! Bitte legen Sie unter " +
                "dem Menüpunkt <DATEI-NEU> eine neue Datei an oder öffnen "_cp + "Sie eine Datei!";
       }},
      {"KEINEDATEN", [](const App&) -> std::string { return "Keine Daten vorhanden!"; }},
      {"NICHTGEFUNDEN",
       [](const App&) -> std::string {
         return "Keine Datensätze mit dem Suchbegriff gefunden!"_cp;
       }},
      {"druckeroffline",
       [](const App&) -> std::string {
         return "Der Drucker ist nicht ONLINE! Bitte den Drucker einschalten und "
                "Druckvorgang wiederholen!";
       }},
      {"keinpapier",
       [](const App&) -> std::string {
         return "Der Drucker ist nicht ONLINE oder es ist kein Papier eingelegt!";
       }},
      {"DATEIFEHLER",
       [](const App& a) {
         // Without a file name the sentence starts with "Eine Datei"; with the name X it starts
         // with "Die Datei <X>". The reason follows on a line of its own.
         const std::string what = a.shell.failureName.empty()
                                      ? std::string("Eine Datei")
                                      : "Die Datei <" + a.shell.failureName + ">";
         return what + " konnte nicht bearbeitet werden:" + std::string(kCrLf) +
                a.shell.failureReason;
       }},
  };
  return texts;
}

const std::vector<KeyText>& QuestionTexts() {
  static const std::vector<KeyText> texts = {
      {"LOESCHEN", [](const App& a) { return "Datensatz Nr. " + Record(a) + " löschen?"_cp; }},
      {"MLOESCHEN",
       [](const App& a) {
         return "Soll die Musikart <" + Genre(a) + "> " + std::string(kCrLf) +
                "gelöscht werden?"_cp;
       }},
      {"DATEIDEL",
       [](const App& a) {
         const std::string& name = a.shell.databaseName;
         return "Die Datei <" + name + "> existiert bereits!" + std::string(kCrLf) +
                "Soll die Datei <" + name + " > überschrieben "_cp + std::string(kCrLf) + "werden?";
       }},
      {"SEITENEU", [](const App& a) { return Page(a); }},
      {"SEITENEU-G",
       [](const App& a) {
         // The three group variants add a second line naming the group from the Arbeitssatz:
         // Musikart here, Label for G2 and Tonträger for G3. A record of the group about to be
         // printed must therefore be in that buffer.
         return Page(a) + std::string(kCrLf) + "Musikart <" + Work(a, kMusikart) + ">...";
       }},
      {"SEITENEU-G2",
       [](const App& a) {
         return Page(a) + std::string(kCrLf) + "Label <" + Work(a, kLabel) + ">...";
       }},
      {"SEITENEU-G3",
       [](const App& a) {
         return Page(a) + std::string(kCrLf) + "Tonträger <"_cp + Work(a, kTontraeger) + ">...";
       }},
  };
  return texts;
}

// Both texts name the genre in genreName, so that name must still be set when the box for a
// deleted genre is shown.
const std::vector<KeyText>& Info1Texts() {
  static const std::vector<KeyText> texts = {
      {"MUSIKARTHINZU",
       [](const App& a) { return "Musikart <" + Genre(a) + "> wurde hinzugefügt!"_cp; }},
      {"MLOESCH", [](const App& a) { return "Musikart <" + Genre(a) + "> wurde gelöscht!"_cp; }},
  };
  return texts;
}

// Of these only "DBDELETE" depends on `app`: it shows currentRecordNumber, which must still be the
// deleted record's number when the text is built.
const std::vector<KeyText>& Info2Texts() {
  static const std::vector<KeyText> texts = {
      {"DBHINZU", [](const App&) -> std::string { return "Datensatz wurde gespeichert!"; }},
      {"DBGEAENDERT", [](const App&) -> std::string { return "Datensatz wurde geändert!"_cp; }},
      {"DBDELETE",
       [](const App& a) { return "Datensatz Nr. " + Record(a) + " wurde gelöscht!"_cp; }},
      {"SORTFERTIG", [](const App&) -> std::string { return "Datensätze wurden sortiert!"_cp; }},
      {"DRUCKFERTIG", [](const App&) -> std::string { return "Druckvorgang beendet!"; }},
  };
  return texts;
}

// Lines 1 to the line mark: the mark is one past the last line read, so an empty line always
// closes the text.
std::string InformationText(const App& app) {
  std::string text;
  // The mark itself is included. With the lines "A" and "B" and a mark of 3, the text is "A", "B"
  // and an empty line, each ended by a line break. A mark of 0 gives an empty text.
  for (int position = 1; position <= app.info.lineMark; ++position) {
    const std::size_t i = static_cast<std::size_t>(position - 1);
    // Positions count from 1 and the lines from 0. A position past the stored lines, such as the
    // mark itself may be, yields an empty line instead of a read beyond the end.
    const std::string line = i < app.info.lines.size() ? app.info.lines[i] : std::string();
    // A line holding nothing but a carriage return counts as empty, so that only the line break
    // below is written for it.
    if (line != "\r")
      text += line;
    text += kCrLf;
  }
  return text;
}

const std::vector<KeyText>& ProgramInfoTexts() {
  static const std::vector<KeyText> texts = {
      {"INFO", [](const App& a) { return InformationText(a); }},
  };
  return texts;
}

// Each box searches its own table only, so a key has to be asked for together with the box it
// belongs to.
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
  // Reached only by a value that is none of the enumerators above; the function still has to
  // return a table.
  return ErrorTexts();
}

}  // namespace

// Looks for the key in the box's table and builds the text of the first match. The comparison is
// exact, including case: "druckeroffline" is found, "DRUCKEROFFLINE" is not.
std::string BoxText(const App& app, Box box, std::string_view key) {
  for (const KeyText& entry : TextsOf(box)) {
    if (entry.key == key)
      return entry.text(app);
  }
  // An unknown key becomes the text itself: "SORTFERTIG" asked of the error box shows just that
  // word.
  return std::string(key);
}

}  // namespace rf::shell
