// The five list generators and the entry they print each carrier with.
#include "printing/grouped_lists.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/carrier.h"
#include "common/cp437.h"
#include "common/picture.h"
#include "common/text.h"
#include "gui/printer_pages.h"
#include "platform/files.h"
#include "printing/channel.h"
#include "printing/entries.h"
#include "printing/page_layout.h"
#include "records/database_sort.h"
#include "shell/boxes.h"
#include "store/record_store.h"

namespace rf::printing {

namespace {

constexpr char kLine = '\xC4';        // ─
constexpr char kDoubleLine = '\xCD';  // ═
const std::string kDashes(80, '-');

// Where a list stands. Positions count in int: a 16-bit position + 1 past the last of 32,767
// records would read recordIndex before its start.
struct ListRun {
  App& app;
  int count = 0;     // records in the file when the job started
  int position = 1;  // of the carrier read last in recordIndex; its running number
  int total = 0;
  int outerCount = 0;
  int innerCount = 0;

  bool EndOfData() const { return position > count; }
  RecordView Work() const { return *current; }
  bool Aborted() const { return app.printJob.aborted; }

  // One mapping of the file for the job instead of a read per carrier; nothing writes the
  // database while a list prints. The carriers are printed where they lie; only the last one
  // read goes into the Arbeitssatz, for a question that names it and however the job ends.
  std::optional<RecordReader> reader{};
  std::optional<RecordView> current{};

  ~ListRun() { Keep(); }
  void Keep() {
    if (current)
      std::copy(current->bytes().begin(), current->bytes().end(),
                app.buffers.Arbeitssatz.bytes.begin());
  }

  void Read() {
    if (EndOfData())
      return;
    if (!reader)
      reader.emplace(app.database, 1, count);
    current = reader->At(app.records.recordIndex[static_cast<std::size_t>(position)]);
    // The index leaps about the file: the fields of the carriers a few entries on are asked
    // for now, so that their entries do not wait for memory.
    if (position + kAhead <= count)
      reader->PrefetchAt(app.records.recordIndex[static_cast<std::size_t>(position + kAhead)],
                         kListFields);
  }
  static constexpr int kAhead = 8;
  // Medium to label: every field of an entry but the tracks.
  static constexpr Field kListFields{0, kLabel.offset + kLabel.width};
};

// The field a group is made of, as it is printed and as it is compared.
enum class GroupKey { kMedium, kGenre, kLabel, kTrimmedLabel };

// The key as the group shows it: padding included for medium and genre.
std::string PrintedKey(RecordView record, GroupKey key) {
  switch (key) {
    case GroupKey::kMedium:
      return std::string(record.Raw(kTontraeger));
    case GroupKey::kGenre:
      return std::string(record.Raw(kMusikart));
    case GroupKey::kLabel:
      return TextBereinigen(record.Raw(kLabel));
    case GroupKey::kTrimmedLabel:
      return record.Text(kLabel);
  }
  return {};
}

// The key's bytes as the list sort orders by them, before they are upper-cased, so that the
// carriers of one group, however their keys were typed, lie together and stay one group ("EMI"
// and "Emi").
std::string_view ComparedBytes(RecordView record, GroupKey key) {
  switch (key) {
    case GroupKey::kMedium:
      return TrimTrailingBlanks(record.Raw(kTontraeger));
    case GroupKey::kGenre:
      return TrimTrailingBlanks(record.Raw(kMusikart));
    case GroupKey::kLabel:
    case GroupKey::kTrimmedLabel: {
      const std::string_view label = record.Raw(kLabel);
      return TrimTrailingBlanks(label.substr(0, label.find('\0')));
    }
  }
  return {};
}

struct Group {
  GroupKey key;
  std::string printed;   // from the group's first carrier
  std::string compared;  // what the carriers of the group share

  Group(RecordView first, GroupKey k)
      : key(k),
        printed(PrinterText(PrintedKey(first, k))),
        compared(UpperCase(ComparedBytes(first, k))) {}
  // Asked of every carrier: compared in place, without a key of its own.
  bool Holds(RecordView record) const {
    const std::string_view bytes = ComparedBytes(record, key);
    return std::equal(bytes.begin(), bytes.end(), compared.begin(), compared.end(),
                      [](char a, char b) { return UpperCase(a) == b; });
  }
};

void TextAt8(App& app, std::string_view text) {
  LprintTab(app, 8);
  LprintText(app, text);
}

// Counts the lines just printed and asks at a full page; a No stops the job.
void CountLines(App& app, int lines) {
  app.printJob.lineCount += lines;
  if (!CheckPageBreak(app))
    app.printJob.aborted = true;
}

// The carrier in the Arbeitssatz by the list kind, then the next position.
void PrintListEntry(ListRun& run) {
  App& app = run.app;
  const std::string& mode = app.printJob.mode;
  if (mode == "ALLE") {
    PrintTitleEntry(app, run.Work(), run.position);
    if (run.Aborted())
      return;
    TextAt8(app, kDashes);
    LprintLineEnd(app);
    CountLines(app, 1);
    if (run.Aborted())
      return;
    PrintTrackBlock(app, run.Work());
    if (run.Aborted())
      return;
  } else if (mode == "IT" || mode == "LABEL") {
    PrintTitleEntry(app, run.Work(), run.position);
    if (run.Aborted())
      return;
  }
  ++run.position;
  ++run.innerCount;
  ++run.outerCount;
  ++run.total;
  run.Read();
}

// What every list does first. False when there is nothing to print.
bool StartList(ListRun& run, std::string_view sortMode, bool fromFirstCarrier) {
  App& app = run.app;
  if (app.shell.databaseName.empty()) {
    shell::ErrorBox(app, "KEINEDATEI");
    return false;
  }
  run.count = SatzAnzahl(app.database);
  if (run.count == 0) {
    shell::ErrorBox(app, "KEINEDATEN");
    return false;
  }
  app.records.sortMode = std::string(sortMode);
  records::ListeSortieren(app);
  run.position = fromFirstCarrier ? 1 : std::max(1, app.printJob.startPosition);
  run.Read();
  // Created or emptied; nothing is written into it, so nothing of it stays open when a printer
  // failure abandons the job.
  platform::WriteFileAtomically("LISTE.GRP", "");
  app.printJob.pageNumber = 1;
  gui::PrinterJobBegin(app.printJob.title);
  PrintPageHeader(app);
  run.total = 0;
  return true;
}

void ClosingBox(App& app, char top, std::string_view text, char bottom) {
  LprintLineEnd(app);
  TextAt8(app, "┌"_cp + std::string(80, top) + "┐"_cp);
  LprintLineEnd(app);
  TextAt8(app, "│"_cp + std::string(text));
  LprintTab(app, 89);
  LprintText(app, "│"_cp);
  LprintLineEnd(app);
  TextAt8(app, "└"_cp + std::string(80, bottom) + "┘"_cp);
  LprintLineEnd(app);
}

void TotalBox(ListRun& run, char rule) {
  ClosingBox(run.app, rule, "Anzahl Tonträger gesamt: "_cp + DecimalText(run.total), rule);
  LprintFormFeed(run.app);
}

// The output is complete before the person is told so.
void EndOutput(App& app) {
  EndPrintOutput(app);
  gui::PrinterJobEnd(false);
}

void Finished(App& app) {
  shell::InfoBox2(app, "DRUCKFERTIG");
  app.console.WriteLine(app.shell.activityName + " Fertig!");
}

// "STANDARD": one level, by medium.
void ListByMedium(App& app) {
  app.shell.activityName = "GRUPPIERTE LISTE -1";
  ListRun run{app};
  if (!StartList(run, "NORMAL", false))
    return;
  while (!run.EndOfData() && !run.Aborted()) {
    const Group medium(run.Work(), GroupKey::kMedium);
    run.innerCount = 0;
    LprintLineEnd(app);
    TextAt8(app, "Tonträger: "_cp + medium.printed);
    LprintLineEnd(app);
    LprintLineEnd(app);
    CountLines(app, 3);
    while (!run.EndOfData() && medium.Holds(run.Work()) && !run.Aborted())
      PrintListEntry(run);
    if (run.Aborted())
      break;
    LprintLineEnd(app);
    TextAt8(app, "Anzahl " + medium.printed + " : " + DecimalText(run.innerCount));
    LprintLineEnd(app);
    TextAt8(app, std::string(80, kDoubleLine));
    LprintLineEnd(app);
    CountLines(app, 3);
  }
  if (!run.Aborted())
    TotalBox(run, kLine);
  EndOutput(app);
  Finished(app);
}

// "STANDARD1": every carrier by artist and title, no groups; its box counts the whole file.
void ListByArtist(App& app) {
  ListRun run{app};
  if (!StartList(run, "NORMAL1", false))
    return;
  while (!run.EndOfData() && !run.Aborted())
    PrintListEntry(run);
  if (run.Aborted()) {
    EndOutput(app);
    return;
  }
  ClosingBox(app, '-', "Anzahl: " + FormatPicture("#####", run.count), kLine);
  EndOutput(app);
  Finished(app);
}

// The two-level lists and what tells them apart.
struct TwoLevels {
  std::string_view activity;
  std::string_view sortMode;
  GroupKey outer, inner;
  std::string outerCaption, innerCaption;
  std::string_view pageFooter;
  std::string_view pageQuestion;  // names the next outer group
  char boxRule;
  // The label lists start at their first carrier whatever start record was chosen; the list by
  // genre starts at the chosen one.
  bool fromFirstCarrier;
};

void ListInTwoLevels(App& app, const TwoLevels& list) {
  app.shell.activityName = std::string(list.activity);
  ListRun run{app};
  if (!StartList(run, list.sortMode, list.fromFirstCarrier))
    return;
  PrintJob& job = app.printJob;
  while (!run.EndOfData() && !run.Aborted()) {
    const Group outer(run.Work(), list.outer);
    run.outerCount = 0;
    LprintLineEnd(app);
    TextAt8(app, list.outerCaption + outer.printed);
    LprintLineEnd(app);
    CountLines(app, 2);
    while (!run.EndOfData() && outer.Holds(run.Work()) && !run.Aborted()) {
      const Group inner(run.Work(), list.inner);
      run.innerCount = 0;
      TextAt8(app, list.innerCaption + inner.printed);
      LprintLineEnd(app);
      LprintLineEnd(app);
      CountLines(app, 2);
      while (!run.EndOfData() && outer.Holds(run.Work()) && inner.Holds(run.Work()) &&
             !run.Aborted())
        PrintListEntry(run);
      if (run.Aborted())
        break;
      LprintLineEnd(app);
      TextAt8(app, "Anzahl " + inner.printed + " - " + outer.printed + " : " +
                       DecimalText(run.innerCount));
      LprintLineEnd(app);
      TextAt8(app, std::string(80, kLine));
      LprintLineEnd(app);
      LprintLineEnd(app);
      CountLines(app, 4);
    }
    if (run.Aborted())
      break;
    LprintLineEnd(app);
    TextAt8(app, "Anzahl " + outer.printed + " : " + DecimalText(run.outerCount));
    LprintLineEnd(app);
    TextAt8(app, std::string(80, kDoubleLine));
    LprintLineEnd(app);
    if (run.EndOfData())
      break;
    // Every outer group after the first starts a page of its own, whatever room is left.
    ++job.pageNumber;
    job.lineCount = 0;
    LprintLineEnd(app);
    LprintTab(app, 75);
    LprintText(app, std::string(list.pageFooter) + DecimalText(job.pageNumber) + " -");
    LprintLineEnd(app);
    LprintFormFeed(app);
    run.Keep();
    if (PageQuestion(app, list.pageQuestion, job.pageNumber))
      PrintPageHeader(app);
    else
      job.aborted = true;
  }
  if (!run.Aborted())
    TotalBox(run, list.boxRule);
  EndOutput(app);
  Finished(app);
}

}  // namespace

void PrintGroupedList(App& app) {
  const std::string& grouping = app.printJob.grouping;
  if (grouping == "STANDARD") {
    ListByMedium(app);
  } else if (grouping == "STANDARD1") {
    ListByArtist(app);
  } else if (grouping == "GRUPPE1") {
    ListInTwoLevels(app, {"GRUPPIERTE LISTE -2", "GRUPPE1", GroupKey::kGenre, GroupKey::kMedium,
                          "Musikart: ", "Tonträger: "_cp, "Seite -", "SEITENEU-G", kLine, false});
  } else if (grouping == "GRUPPE2") {
    ListInTwoLevels(app, {"GRUPPIERTE LISTE -3", "GRUPPE2", GroupKey::kLabel, GroupKey::kMedium,
                          "Label: ", "Tonträger: "_cp, "Seite -", "SEITENEU-G2", '-', true});
  } else if (grouping == "GRUPPE3") {
    ListInTwoLevels(app,
                    {"GRUPPIERTE LISTE -4", "GRUPPE3", GroupKey::kMedium, GroupKey::kTrimmedLabel,
                     "Tonträger: "_cp, "Label: ", "Seite: -", "SEITENEU-G3", '-', true});
  }
}

}  // namespace rf::printing
