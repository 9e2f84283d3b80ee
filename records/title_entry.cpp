// The title entry dialog and the record mask operations shared by every dialog that shows the
// mask.
#include "records/title_entry.h"

#include <algorithm>
#include <optional>

#include "common/amount.h"
#include "common/cp437.h"
#include "common/text.h"
#include "records/duplicate_rule.h"
#include "records/genre_entry.h"
#include "records/ids/platteneingabe.h"
#include "records/track_entry.h"
#include "shell/boxes.h"
#include "shell/database_dialogs.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"

namespace rf::records {

namespace {

// The remark lines: a line break or a "#" starts the next one; a fourth line is dropped.
constexpr std::array<Field, 3> kRemarkFields = {kBemerkung1, kBemerkung2, kBemerkung3};

// The size of the buffer bounds the read, so each caller passes the room of the field that takes
// the text.
std::string ReadText(gui::Handle control, int room_size) {
  std::string room(static_cast<std::size_t>(room_size), ' ');
  gui::GetWindowText(control, room);
  return TextBereinigen(room);
}

// Takes the text by value because it rewrites it: CR becomes a blank and LF a "#", so one
// separator is left to split at. "A\r\nB#C" turns into "A #B#C" and fills the three lines with "A
// ", "B" and "C".
void StoreRemarks(App& app, std::string text) {
  Carrier& record = app.buffers.Maskensatz;
  // All three lines are blanked first because the loop below stops at the last piece of text;
  // otherwise a shorter remark would keep old lines behind it.
  for (const Field& line : kRemarkFields)
    record.SetText(line, "");
  for (char& c : text) {
    if (c == '\r')
      c = ' ';
    else if (c == '\n')
      c = '#';
  }
  std::string_view rest = text;
  bool more = true;
  for (std::size_t k = 0; k < kRemarkFields.size() && more; ++k) {
    const std::size_t mark = rest.find('#');
    record.SetText(kRemarkFields[k], rest.substr(0, mark));
    // Without a further "#" the piece just stored was the whole rest, and the loop ends. After a
    // third "#" the remaining text is left in `rest` and dropped.
    more = mark != std::string_view::npos;
    rest = more ? rest.substr(mark + 1) : std::string_view();
    app.console.WriteLine("Bemerkung" + std::to_string(k + 1) + ": " +
                          record.Text(kRemarkFields[k]));
    app.console.WriteLine("Rest: " + std::string(rest));
  }
}

// Whether a record of `db` is the same carrier as `mask`, up to the first such one; `work` ends
// as the scan leaves it. Its reader is gone before the caller writes the file.
bool IsStored(const Database& db, const Carrier& mask, Carrier& work) {
  RecordReader reader(db, 1, SatzAnzahl(db));
  std::optional<RecordView> last;
  while (const auto record = reader.Next()) {
    last = record;
    if (SameCarrier(*record, mask.View()))
      break;
  }
  // An empty database yields no record: nothing can be a duplicate, and `work` keeps its content.
  if (!last)
    return false;
  work = Carrier(*last);
  // The loop ends on a match or after the last record, and `last` is set in both cases, so the
  // comparison is repeated to tell them apart.
  return SameCarrier(*last, mask.View());
}

}  // namespace

MaskControls LookUpMask(gui::Handle dialog, const MaskIds& ids) {
  MaskControls mask{};
  mask.recordNumber = gui::GetControl(dialog, ids.recordNumber);
  // Button k stands for kMediumNames[k]; reading and showing the mask both rely on this order.
  for (std::size_t k = 0; k < ids.media.size(); ++k)
    mask.media[k] = gui::GetControl(dialog, ids.media[k]);
  mask.genreList = gui::GetControl(dialog, ids.genreList);
  mask.artist = gui::GetControl(dialog, ids.artist);
  mask.title = gui::GetControl(dialog, ids.title);
  mask.year = gui::GetControl(dialog, ids.year);
  mask.recording = gui::GetControl(dialog, ids.recording);
  mask.label = gui::GetControl(dialog, ids.label);
  mask.remarks = gui::GetControl(dialog, ids.remarks);
  mask.price = gui::GetControl(dialog, ids.price);
  // Each edit takes what its field holds, so nothing typed is lost when the mask is read.
  for (const auto& [edit, room] : {std::pair{mask.artist, kArtistRoom},
                                   {mask.title, kTitleRoom},
                                   {mask.year, kYearRoom},
                                   {mask.recording, kRecordingRoom},
                                   {mask.label, kLabelRoom},
                                   {mask.price, kPriceRoom}}) {
    gui::LimitText(edit, room);
  }
  return mask;
}

// Reads the controls into the mask texts and into the Maskensatz together. Call it before anything
// that shows the mask again from the record, or the edits on screen are lost. The record number is
// not read back.
void MaskeNachDatenbank(App& app, const MaskControls& mask) {
  app.console.WriteLine("Maske -> Datenbank - Plattentitel");
  Carrier& record = app.buffers.Maskensatz;
  MaskTexts& texts = app.records.mask;

  // With no button on the medium stays as it was: blank, or one of an import's own ("Video")
  // that no button names and a change of another field must not wipe.
  for (std::size_t k = 0; k < mask.media.size(); ++k) {
    // The first checked button decides, in the order of kMediumNames.
    if (gui::GetCheck(mask.media[k]) != 0) {
      record.SetText(kTontraeger, kMediumNames[k]);
      break;
    }
  }

  texts.artist = ReadText(mask.artist, kArtistRoom);
  texts.title = ReadText(mask.title, kTitleRoom);
  texts.year = ReadText(mask.year, kYearRoom);
  texts.recording = ReadText(mask.recording, kRecordingRoom);
  texts.label = ReadText(mask.label, kLabelRoom);
  texts.remarks = ReadText(mask.remarks, kRemarksRoom);
  texts.price = ReadText(mask.price, kPriceRoom);
  if (app.shell.activityName == "EINGABE")
    app.records.rememberedArtist = texts.artist;

  // MaskeInitialisieren clears chosenGenre, so empty means that nothing was picked since the mask
  // was shown. The record then keeps its genre, even one that the list does not hold.
  const std::string genre =
      app.records.chosenGenre.empty() ? record.Text(kMusikart) : app.records.chosenGenre;
  record.SetText(kMusikart, genre);
  record.SetText(kInterpret, texts.artist);
  record.SetText(kTitel, texts.title);
  record.SetText(kJahr, texts.year);
  record.SetText(kAufnahme, texts.recording);
  record.SetText(kLabel, texts.label);
  // The record takes the amount parsed from the text, while the mask text stays as typed until
  // DatenbankNachMaske formats it from the record again.
  record.SetWert(WertAusText(texts.price));
  StoreRemarks(app, texts.remarks);
}

// Fills only the mask texts; no control changes until MaskeInitialisieren shows them, so the two
// are called in this order. The genre set here is cleared again by that call, which selects the
// list line from the record itself.
void DatenbankNachMaske(App& app) {
  app.console.WriteLine("Datenbank -> Maske - Plattentitel");
  const Carrier& record = app.buffers.Maskensatz;
  MaskTexts& texts = app.records.mask;
  texts.artist = record.Text(kInterpret);
  texts.title = record.Text(kTitel);
  texts.year = record.Text(kJahr);
  texts.recording = record.Text(kAufnahme);
  texts.label = record.Text(kLabel);
  app.records.chosenGenre = record.Text(kMusikart);
  texts.remarks.clear();
  // Blank lines get their CR LF too, so a remark stored only in the second field appears on the
  // second line of the edit.
  for (const Field& line : kRemarkFields)
    texts.remarks += record.Text(line) + "\r\n";
  texts.price = WertAlsText(record.Wert());
}

// The record is filled before the test, so the Maskensatz holds the typed values even when the
// answer is false. The title entry shows them again from there; the change dialog goes back to the
// Arbeitssatz instead.
bool MaskeMitTitelGelesen(App& app, const MaskControls& mask) {
  MaskeNachDatenbank(app, mask);
  const Carrier& record = app.buffers.Maskensatz;
  return !record.Text(kInterpret).empty() && !record.Text(kTitel).empty();
}

// The texts come from the mask texts, but medium and genre from the Maskensatz, so both must be up
// to date. "EINGABE" and "ÄNDERN" rebuild the genre list, which brings in genres added meanwhile;
// other activities only append to it, and only when fillGenreList is set.
void MaskeInitialisieren(App& app, const MaskControls& mask, std::string_view activity) {
  app.console.WriteLine("Maske initialisieren - Plattentitel");
  const auto& genres = app.genres.Musikartliste;
  const bool refill = activity == "EINGABE" || activity == "ÄNDERN"_cp;
  if (refill) {
    gui::ListReset(mask.genreList);
    app.console.WriteLine("Reset Listbox - Musikart");
  }
  if (refill || app.records.fillGenreList) {
    for (const std::string& genre : genres)
      gui::ListAddString(mask.genreList, genre);
    app.console.WriteLine("Update Listbox - Musikart");
  }
  // From here on only a pick in this mask sets it, and reading the mask without one falls back on
  // the genre in the record.
  app.records.chosenGenre.clear();

  const Carrier& record = app.buffers.Maskensatz;
  const std::string medium = record.Text(kTontraeger);
  for (const gui::Handle button : mask.media)
    gui::SetCheck(button, 0);
  // A medium that no button names leaves all buttons off, which MaskeNachDatenbank takes as "keep
  // the stored one".
  for (std::size_t k = 0; k < kMediumNames.size(); ++k) {
    if (medium == kMediumNames[k])
      gui::SetCheck(mask.media[k], 1);
  }

  const MaskTexts& texts = app.records.mask;
  gui::SetWindowText(mask.artist, texts.artist);
  gui::SetWindowText(mask.title, texts.title);
  gui::SetWindowText(mask.year, texts.year);
  gui::SetWindowText(mask.recording, texts.recording);
  gui::SetWindowText(mask.label, texts.label);
  gui::SetWindowText(mask.price, texts.price);

  gui::ListSetSel(mask.genreList, -1, 0);
  const auto entry = std::find(genres.begin(), genres.end(), record.Text(kMusikart));
  // The position in Musikartliste serves as the line number, so the list box must hold the genres
  // in that same order.
  if (entry != genres.end())
    gui::ListSetSel(mask.genreList, static_cast<int>(entry - genres.begin()), 1);
  gui::SetWindowText(mask.remarks, texts.remarks);
}

// The pick is only remembered here and reaches the record when the mask is read. Without a
// selection an earlier pick stays. The room is the 15 characters a record keeps, not the 20 of the
// genre dialogs.
void TakeChosenGenre(App& app, const MaskControls& mask) {
  const int selected = gui::ListGetCurSel(mask.genreList);
  if (selected < 0)
    return;
  std::string room(kGenreRoom, ' ');
  gui::ListGetText(mask.genreList, selected, room);
  app.records.chosenGenre = TextBereinigen(room);
}

// The duplicate scan uses the Arbeitssatz as its work record and leaves the match, or else the
// last record, in it. n must be the record count + 1: a smaller number would overwrite a stored
// record.
AppendResult SatzAnhaengen(App& app, int n) {
  Database& db = app.database;
  const Carrier& mask = app.buffers.Maskensatz;
  if (IsStored(db, mask, app.buffers.Arbeitssatz))
    return AppendResult::kDuplicate;
  SatzSchreiben(db, static_cast<std::int16_t>(n), mask);
  return AppendResult::kAppended;
}

// Empties the texts only; the Maskensatz needs SatzLeeren as well, or the next DatenbankNachMaske
// brings the old values back.
void MaskeLeeren(App& app) {
  app.records.mask = MaskTexts{};
}

// Medium and genre survive, so a series of similar carriers can be entered without choosing them
// each time.
void SatzLeeren(App& app) {
  Carrier& record = app.buffers.Maskensatz;
  const std::string medium = record.Text(kTontraeger), genre = record.Text(kMusikart);
  record = Carrier{};
  record.SetText(kTontraeger, medium);
  record.SetText(kMusikart, genre);
}

namespace {

enum class EntryStep { kCancelled, kTracks };

// One opening of "PLATTENEINGABE", until it is left or gives way to the track entry.
EntryStep RunTitleEntryDialog(App& app) {
  using namespace platteneingabe;
  auto& shell = app.shell;
  const gui::Handle dialog =
      shell::OpenDialog(app, "PLATTENEINGABE", {kSave, kEmpty, kCancel, kTracks, kAddGenre});
  // Only a proposal until a save succeeds; a full database fails here, before anything is typed.
  app.currentRecordNumber = NaechsterSatz(app.database);
  const MaskControls mask = LookUpMask(dialog, kMask);
  shell::SetFeatureTitle(app, "PLATTEN EINGEBEN (TITEL)");

  // The first display starts with no medium, no genre and a price of "0,00". Later ones come from
  // the Maskensatz: after a refused save that is what was typed, after a successful one a blank
  // record with the old medium and genre.
  auto show_mask = [&] {
    if (!app.records.maskFilled) {
      SatzLeeren(app);
      app.buffers.Maskensatz.SetText(kTontraeger, "");
      app.buffers.Maskensatz.SetText(kMusikart, "");
      app.records.mask.price = "0,00";
      app.records.maskFilled = true;
    } else {
      DatenbankNachMaske(app);
    }
    gui::SetFocus(mask.media[0]);
    gui::SetWindowText(mask.recordNumber, DecimalText(app.currentRecordNumber));
    MaskeInitialisieren(app, mask, "EINGABE");
  };
  auto trace_number = [&] {
    app.console.WriteLine("Satznummer: " + DecimalText(app.currentRecordNumber));
  };
  auto dialog_trace = [&](std::string_view what) {
    app.console.WriteLine("Dialog: " + shell.activityName + std::string(what));
  };

  auto save = [&] {
    if (!MaskeMitTitelGelesen(app, mask)) {
      shell::ErrorBox(app, "KEINTITEL");
      return;
    }
    const int number = app.currentRecordNumber;
    if (SatzAnhaengen(app, number) == AppendResult::kDuplicate) {
      shell::ErrorBox(app, "DOPPELT");
      return;
    }
    dialog_trace(" Datensatz Nr.:" + DecimalText(number) + " hinzufügen!"_cp);
    shell::InfoBox2(app, "DBHINZU");
    app.currentRecordNumber = NaechsterSatz(app.database);
    dialog_trace(" nächster Satz: "_cp + DecimalText(app.currentRecordNumber));
    // Only after the append, which writes this very record; the show_mask that follows the save
    // then displays the cleared mask.
    SatzLeeren(app);
  };

  show_mask();
  EntryStep step = EntryStep::kCancelled;
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;
  reactions.help = true;
  reactions.keys = [&] {
    // Used up like F1, or every empty poll after it would put the artist back while typing.
    if (app.shell.event.keyWord2 == gui::kScanF5) {
      app.shell.event.keyWord2 = 0;
      // The remembered artist is that of the last mask read, including one whose save was refused.
      // It goes into the edit only and reaches the record with the next reading of the mask.
      gui::SetWindowText(mask.artist, app.records.rememberedArtist);
    }
    return false;
  };
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    if (id >= kSave && id <= kTracks)
      trace_number();
    switch (id) {
      case kMask.genreList:
        TakeChosenGenre(app, mask);
        return false;
      case kAddGenre:
        // Puts the typed values into the record first, because show_mask reloads the mask from it
        // afterwards. That display also refills the genre list, so new genres can be chosen at
        // once.
        MaskeNachDatenbank(app, mask);
        MusikartEingabe(app);
        app.shell.helpKeyword = "$EINGABE-PLATTENTITEL";
        show_mask();
        return false;
      case kSave:
        save();
        show_mask();
        return false;
      case kTracks: {
        // The track entry needs artist and title. A refusal is only written to the console, and
        // the dialog stays open with its edits.
        if (!MaskeMitTitelGelesen(app, mask)) {
          dialog_trace(" -> Fehler: keine Daten eingegeben!");
          return false;
        }
        step = EntryStep::kTracks;
        return true;
      }
      case kCancel:
        MaskeLeeren(app);
        SatzLeeren(app);
        return true;
      case kEmpty:
        MaskeLeeren(app);
        SatzLeeren(app);
        // Called directly instead of through show_mask, so the price edit becomes empty rather
        // than showing the amount of the record.
        MaskeInitialisieren(app, mask, "EINGABE");
        return false;
      default:
        return false;
    }
  };
  const shell::LoopEnd end = shell::RunDialogLoop(app, reactions);
  if (end == shell::LoopEnd::kCancelled)
    trace_number();
  shell::CloseDialog(app, dialog);
  // Leaves before the closing trace, since going on to the tracks is neither an end nor an abort.
  if (step == EntryStep::kTracks)
    return step;
  app.console.WriteLine(
      (end == shell::LoopEnd::kCancelled ? "Ende -> Dialog: " : "Abbruch -> Dialog: ") +
      shell.activityName);
  return EntryStep::kCancelled;
}

}  // namespace

EntryEnd TitelEingabe(App& app) {
  // After the track entry the dialog starts again from the database check, showing the mask
  // record with its tracks.
  for (;;) {
    if (!shell::CheckDatabase(app))
      return EntryEnd::kNoDatabase;
    app.shell.helpKeyword = "$EINGABE-PLATTENTITEL";
    // Set on each round before the dialog runs: MaskeNachDatenbank remembers the artist for F5
    // only under this name.
    app.shell.activityName = "EINGABE";
    app.console.WriteLine("Dialog: " + app.shell.activityName);
    if (RunTitleEntryDialog(app) == EntryStep::kCancelled)
      return EntryEnd::kCancelled;
    // The title dialog is already closed here. Its values pass on in the Maskensatz, and
    // maskFilled, set by then, makes the next round show that record instead of defaults.
    EinzeltitelEingabe(app);
  }
}

}  // namespace rf::records
