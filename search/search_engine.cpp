// RunSearch and the five tests of a record against the search criteria.
#include "search/search_engine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/cp437.h"
#include "common/media.h"
#include "common/text.h"
#include "search/ids/plattensuchen.h"
#include "search/total_value.h"
#include "shell/window_title.h"
#include "store/record_store.h"

namespace rf::search {

namespace {

namespace ids = plattensuchen;

constexpr std::size_t kTrackWidth = Einzeltitel(1).width;
constexpr std::size_t kTracksLength = kTrackCount * kTrackWidth;
static_assert(Einzeltitel(kTrackCount).offset + kTrackWidth ==
              Einzeltitel(1).offset + kTracksLength);
// The track titles side by side, searched as one run.
constexpr Field kTracks{Einzeltitel(1).offset, kTracksLength};

std::string ReadText(gui::Handle dialog, int id) {
  std::string room(ids::kCriterionRoom, ' ');
  gui::GetWindowText(gui::GetControl(dialog, id), room);
  return room;
}

// Whether `upper` occurs in `folded`, a run of fields of `width` each (one field or the 18
// track titles side by side), inside one field and before that field's trailing blanks. One
// search over all the fields is much quicker than one per field; a run found across a field's
// end or in its padding is passed over for the next.
bool OccursInAField(std::string_view folded, std::size_t width, std::string_view upper) {
  if (upper.empty())
    return true;
  if (upper.size() > width)
    return false;
  for (std::size_t at = folded.find(upper); at != std::string_view::npos;
       at = folded.find(upper, at + 1)) {
    const std::size_t field_end = (at / width + 1) * width;
    const std::size_t last = at + upper.size() - 1;
    if (last < field_end &&
        folded.substr(last, field_end - last).find_first_not_of(' ') != std::string_view::npos)
      return true;
  }
  return false;
}

// Artist, title and label are fields of 30.
constexpr std::size_t kTextWidth = 30;
static_assert(kInterpret.width == kTextWidth && kTitel.width == kTextWidth &&
              kLabel.width == kTextWidth);

// The five tests with an upper-cased criterion, which the scan folds once before it starts.

// The field without its trailing blanks equals the criterion when the criterion's length of
// it folds to the criterion and only blanks follow; a criterion ending in a blank never does.
// Every record takes this test first, so it folds no more than the criterion's length.
bool MediumIs(RecordView record, std::string_view upper) {
  const std::string_view medium = record.Raw(kTontraeger);
  if (upper.size() > medium.size() || (!upper.empty() && upper.back() == ' '))
    return false;
  return FoldedCompare(medium.substr(0, upper.size()), upper) == 0 &&
         medium.find_first_not_of(' ', upper.size()) == std::string_view::npos;
}

bool FieldContains(RecordView record, Field field, std::string_view upper) {
  std::array<char, kTextWidth> folded;
  UpperCaseInto(record.Raw(field), folded.data());
  return OccursInAField({folded.data(), folded.size()}, kTextWidth, upper);
}

bool TracksContain(RecordView record, std::string_view upper) {
  std::array<char, kTracksLength> folded;
  UpperCaseInto(record.Raw(kTracks), folded.data());
  return OccursInAField({folded.data(), folded.size()}, kTrackWidth, upper);
}

void Trace(App& app) {
  const State& s = app.search;
  app.console.WriteLine("Routine: SUCHEN... Suchbegriffe:");
  app.console.WriteLine("Tonträgerart: "_cp + s.mediumCriterion);
  app.console.WriteLine("Interpret   : " + s.artistCriterion);
  app.console.WriteLine("Titel       : " + s.titleCriterion);
  app.console.WriteLine("Einzeltitel : " + s.trackCriterion);
  app.console.WriteLine("Label       : " + s.labelCriterion);
}

// The letters A, I, T, E, L of the criteria given and the criteria as typed, each but the
// label followed by "-".
void Describe(State& s) {
  s.criteriaCode.clear();
  s.searchMode.clear();
  const struct {
    char letter;
    const std::string& criterion;
    const char* after;
  } parts[] = {{'A', s.mediumCriterion, "-"},
               {'I', s.artistCriterion, "-"},
               {'T', s.titleCriterion, "-"},
               {'E', s.trackCriterion, "-"},
               {'L', s.labelCriterion, ""}};
  for (const auto& part : parts) {
    if (part.criterion.empty())
      continue;
    s.criteriaCode += part.letter;
    s.searchMode += part.criterion + part.after;
  }
}

// A full database is more than the caches hold, and the branches of the tests keep the
// processor from running ahead to the next records by itself: so the scan asks for the bytes of
// records ahead, the fields before the tracks for every record and the tracks where the tests
// reach them. The distances are the quickest measured.
constexpr Field kLeadingFields{0, kLabel.offset + kLabel.width};
static_assert(kTontraeger.offset < kLabel.offset && kInterpret.offset < kLabel.offset &&
              kTitel.offset < kLabel.offset);
constexpr int kLeadingAhead = 4;
constexpr int kTracksAhead = 2;

// The tests in the order A, I, T, E, L, up to the first that fails; a criterion not given is
// no test. `record` is the one `reader` returned last.
bool Passes(RecordView record, const State& s, const RecordReader& reader) {
  reader.Prefetch(kLeadingAhead, kLeadingFields);
  if (!s.mediumCriterion.empty() && !MediumIs(record, s.mediumCriterion))
    return false;
  if (!s.artistCriterion.empty() && !FieldContains(record, kInterpret, s.artistCriterion))
    return false;
  if (!s.titleCriterion.empty() && !FieldContains(record, kTitel, s.titleCriterion))
    return false;
  if (!s.trackCriterion.empty()) {
    reader.Prefetch(kTracksAhead, kTracks);
    if (!TracksContain(record, s.trackCriterion))
      return false;
  }
  return s.labelCriterion.empty() || FieldContains(record, kLabel, s.labelCriterion);
}

}  // namespace

TypedCriteria ReadCriteria(gui::Handle dialog) {
  TypedCriteria typed;
  for (std::size_t k = 0; k < kMediumNames.size(); ++k) {
    if (gui::GetCheck(gui::GetControl(dialog, ids::kMedia[k])) != 0) {
      typed.medium = kMediumNames[k];
      break;
    }
  }
  typed.artist = ReadText(dialog, ids::kArtist);
  typed.title = ReadText(dialog, ids::kTitle);
  typed.track = ReadText(dialog, ids::kTrack);
  typed.label = ReadText(dialog, ids::kLabel);
  return typed;
}

void RunSearchFor(App& app, const TypedCriteria& typed) {
  State& s = app.search;
  s.mediumCriterion = TextBereinigen(typed.medium);
  s.artistText = TextBereinigen(typed.artist);
  s.titleText = TextBereinigen(typed.title);
  s.trackText = TextBereinigen(typed.track);
  s.labelText = TextBereinigen(typed.label);
  s.artistCriterion = s.artistText;
  s.titleCriterion = s.titleText;
  s.trackCriterion = s.trackText;
  s.labelCriterion = s.labelText;
  Trace(app);
  Describe(s);
  // Folded once here, not for every record; every criterion stays upper-cased afterwards,
  // also one that no record came to test.
  for (std::string* criterion : {&s.mediumCriterion, &s.artistCriterion, &s.titleCriterion,
                                 &s.trackCriterion, &s.labelCriterion})
    UpperCaseInto(*criterion, criterion->data());

  s.hitCount = 0;
  s.totalValue = 0;
  s.totalValueText.clear();
  shell::SetWindowTitle(app, app.shell.baseTitle + " Suche...");

  const Database& db = app.database;
  // The Wert of a file from elsewhere may be anything, and 32,767 of them overflow 64 bits:
  // the sum is kept exactly in TotalValue. totalValue is that sum where a Wert can hold it and
  // the nearest Wert beyond (saturated); totalValueText then shows the exact sum in full.
  TotalValue total;
  int hits = 0;
  std::optional<RecordView> last;
  RecordReader reader(db, 1, SatzAnzahl(db));
  while (const auto record = reader.Next()) {
    last = record;
    if (!Passes(*record, s, reader))
      continue;
    ++hits;
    // A file holds at most 32,767 records, so a hit's number and the count fit 16 bits.
    app.records.recordIndex[static_cast<std::size_t>(hits)] =
        static_cast<std::int16_t>(reader.number());
    total.Add(record->Wert());
  }
  // The reader leaves the records where they lie; the Arbeitssatz ends as a read of one record
  // after the other would leave it.
  if (last)
    app.buffers.Arbeitssatz = Carrier(*last);
  s.hitCount = hits;
  app.console.WriteLine("Anzahl gefundene Sätze: "_cp + DecimalText(s.hitCount));

  s.totalValue = total.value();
  if (s.totalValue > 0)
    s.totalValueText = total.Text("######.## DM");
}

void RunSearch(App& app, gui::Handle dialog) {
  RunSearchFor(app, ReadCriteria(dialog));
}

bool TestMedium(const Carrier& record, std::string& criterion) {
  UpperCaseInto(criterion, criterion.data());
  return MediumIs(record.View(), criterion);
}

bool TestArtist(const Carrier& record, std::string& criterion) {
  UpperCaseInto(criterion, criterion.data());
  return FieldContains(record.View(), kInterpret, criterion);
}

bool TestTitle(const Carrier& record, std::string& criterion) {
  UpperCaseInto(criterion, criterion.data());
  return FieldContains(record.View(), kTitel, criterion);
}

bool TestLabel(const Carrier& record, std::string& criterion) {
  UpperCaseInto(criterion, criterion.data());
  return FieldContains(record.View(), kLabel, criterion);
}

bool TestTrack(const Carrier& record, std::string& criterion) {
  UpperCaseInto(criterion, criterion.data());
  return TracksContain(record.View(), criterion);
}

}  // namespace rf::search
