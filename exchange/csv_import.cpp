// The import: every line mapped and checked before anything is written, duplicates found by
// hashing the duplicate rule's keys, then one replacement of the database file.
#include "exchange/csv_import.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>

#include "common/cp437.h"
#include "common/media.h"
#include "common/text.h"
#include "exchange/columns.h"
#include "exchange/csv_reader.h"
#include "exchange/discogs.h"
#include "exchange/formula_guard.h"
#include "exchange/price_text.h"
#include "platform/failure.h"
#include "records/duplicate_rule.h"
#include "store/file_replacement.h"

namespace rf::exchange {

namespace {

constexpr int kProgressEvery = 1024;
// Own and Discogs targets share one vector of int; -1 can never be an index into Columns().
constexpr int kIgnored = -1;

// Counts for one line only. PlanImport adds them to the plan once the line's carrier is taken, so
// refused lines and duplicates leave the totals alone.
struct FieldCounts {
  int cut = 0;
  int replaced = 0;
};

void Put(Carrier& carrier, Field field, std::string_view utf8, FieldCounts& counts) {
  // A new carrier's fields are blank already.
  if (utf8.empty())
    return;
  // Most fields are ASCII, which is its own CP437.
  // Blanks behind the text are the field's padding anyway: nothing of the text is cut.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
    // In ASCII one byte is one character of the field, so the byte count can be held against the
    // width directly.
    if (TrimTrailingBlanks(utf8).size() > field.width)
      ++counts.cut;
    carrier.SetText(field, utf8);
    return;
  }
  // The width is checked after the conversion, because "ü" takes two bytes in UTF-8 but one in
  // CP437; measured before, a text that fits could count as cut.
  const Cp437Field text = ToCp437(utf8);
  counts.replaced += text.replaced;
  if (TrimTrailingBlanks(text.text).size() > field.width)
    ++counts.cut;
  carrier.SetText(field, text.text);
}

// A medium a spreadsheet wrote in other letters is the catalogue's medium; any other text stays.
std::string_view Medium(std::string_view text) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const std::string_view name : kMediumNames) {
    // The sizes must agree first: std::equal takes its length from the name alone and would read
    // past a shorter text.
    if (name.size() == text.size() &&
        std::equal(name.begin(), name.end(), text.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return name;
  }
  return text;
}

// Also true for a row of separators only, such as ";;;", and for a row without fields. PlanImport
// skips such rows before and after the header.
bool AllBlank(std::span<const std::string_view> fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](std::string_view f) { return TrimBlanks(f).empty(); });
}

// How the columns of a header are read: for the own format the index into Columns(), for
// Discogs the DiscogsColumn; kIgnored for a column no field takes.
struct Mapping {
  Source source = Source::kOwn;
  // One entry per header cell, in the header's order, so field i of a later line belongs to
  // target[i].
  std::vector<int> target;
  bool knowsAColumn = false;
};

// Builds the mapping from the first row that is not blank and notes in the plan the names that no
// field takes. The format is decided once for the whole header, and cells are then looked up by
// that format's names only.
Mapping MapHeader(std::span<const std::string_view> header, ImportPlan& plan) {
  Mapping mapping;
  mapping.source = discogs::IsDiscogsHeader(header) ? Source::kDiscogs : Source::kOwn;
  // In the own format the first of two columns with the same name wins; the second is ignored and
  // listed among the ignored columns, so it cannot overwrite the first one's values.
  std::vector<bool> taken(Columns().size(), false);
  for (const std::string_view cell : header) {
    int target = kIgnored;
    if (mapping.source == Source::kDiscogs) {
      const discogs::DiscogsColumn column = discogs::ColumnOf(cell);
      if (column != discogs::DiscogsColumn::kUnused)
        target = static_cast<int>(column);
    } else if (const auto column = ColumnNamed(cell); column && !taken[*column]) {
      taken[*column] = true;
      target = static_cast<int>(*column);
    }
    mapping.knowsAColumn = mapping.knowsAColumn || target != kIgnored;
    // A header cell without a name is ignored silently, as there is nothing to show; it still gets
    // its entry in target, which keeps the positions aligned.
    if (target == kIgnored && !TrimBlanks(cell).empty())
      plan.ignoredColumns.push_back(Utf8ToCp437(TrimBlanks(cell)));
    mapping.target.push_back(target);
  }
  return mapping;
}

// A line of the own format into `carrier`; the reason when it cannot be read. Where the file
// guarded its texts against formulas (";", the spreadsheet preset), the guard goes again.
std::optional<std::string> ReadOwnLine(std::span<const std::string_view> fields,
                                       const Mapping& mapping, bool guarded, Carrier& carrier,
                                       FieldCounts& counts) {
  // A line may have fewer fields than the header, and the columns it lacks stay blank. PlanImport
  // has already turned away lines with more, so target[i] exists for every field.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (mapping.target[i] == kIgnored)
      continue;
    const Column& column = Columns()[static_cast<std::size_t>(mapping.target[i])];
    if (column.price) {
      // One unreadable price gives up the whole line. The carrier may be partly filled by then,
      // and the caller must drop it.
      const auto wert = PriceFromText(fields[i]);
      if (!wert)
        return "Wert <"_cp + Utf8ToCp437(fields[i]) + "> ist kein Betrag";
      carrier.SetWert(*wert);
      continue;
    }
    std::string_view text = guarded ? WithoutFormulaGuard(fields[i]) : fields[i];
    // The medium's column is recognised by where its field lies in the record, so the spelling is
    // evened out for this one field only.
    if (column.field.offset == kTontraeger.offset)
      text = Medium(text);
    Put(carrier, column.field, text, counts);
  }
  return std::nullopt;
}

// Fills the carrier from a Discogs line. Unlike ReadOwnLine it has no reason to return: values are
// reshaped to fit the catalogue's fields, and a missing artist or title is noticed by PlanImport
// afterwards.
void ReadDiscogsLine(std::span<const std::string_view> fields, const Mapping& mapping,
                     Carrier& carrier, FieldCounts& counts) {
  using discogs::DiscogsColumn;
  // Both conditions go into one remark, and their columns may come in either order, so they are
  // collected here and joined after the loop.
  std::string_view media, sleeve;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view value = fields[i];
    switch (static_cast<DiscogsColumn>(mapping.target[i])) {
      case DiscogsColumn::kCatalog:
        // The check keeps a bare "Kat.-Nr.: " out of the remark when the release has no catalogue
        // number.
        if (!TrimBlanks(value).empty())
          Put(carrier, kBemerkung1, "Kat.-Nr.: " + std::string(TrimBlanks(value)), counts);
        break;
      case DiscogsColumn::kArtist:
        Put(carrier, kInterpret, discogs::WithoutNumbering(value), counts);
        break;
      case DiscogsColumn::kTitle:
        Put(carrier, kTitel, value, counts);
        break;
      case DiscogsColumn::kLabel:
        Put(carrier, kLabel, discogs::FirstLabel(value), counts);
        break;
      case DiscogsColumn::kFormat:
        carrier.SetText(kTontraeger, discogs::MediumOfFormat(value));
        break;
      case DiscogsColumn::kReleased:
        Put(carrier, kJahr, discogs::YearOfReleased(value), counts);
        break;
      case DiscogsColumn::kMediaCondition:
        media = value;
        break;
      case DiscogsColumn::kSleeveCondition:
        sleeve = value;
        break;
      case DiscogsColumn::kNotes: {
        // A remark is one line.
        std::string notes(value);
        // Each character is replaced singly, so a CR LF leaves two blanks.
        std::replace(notes.begin(), notes.end(), '\r', ' ');
        std::replace(notes.begin(), notes.end(), '\n', ' ');
        Put(carrier, kBemerkung3, notes, counts);
        break;
      }
      case DiscogsColumn::kUnused:
        break;
    }
  }
  const std::string conditions = discogs::ConditionRemark(media, sleeve);
  if (!conditions.empty())
    Put(carrier, kBemerkung2, conditions, counts);
}

}  // namespace

// Decodes the bytes, picks the separator, gathers the keys of the stored carriers and then reads
// the rows: the first one that is not blank becomes the mapping, each later one a carrier, a
// duplicate or an unreadable line. Problems in the file are entered in the plan and do not stop
// the reading.
ImportPlan PlanImport(const Database& db, std::string_view file_bytes, const Progress& progress) {
  ImportPlan plan;
  const DecodedText decoded = DecodeFileBytes(file_bytes);
  const std::string_view text = decoded.utf8();
  plan.encoding = decoded.encoding;
  plan.separator = DetectSeparator(text);
  plan.stored = DatenbankOffen(db) ? SatzAnzahl(db) : 0;

  // Holds the keys of the stored carriers and, as the rows are read, those of the carriers taken
  // from the file, so one lookup finds both kinds of duplicate.
  std::unordered_set<std::string> known;
  known.reserve(static_cast<std::size_t>(plan.stored) * 2 + 64);
  if (plan.stored > 0) {
    RecordReader reader(db, 1, plan.stored);
    while (const auto record = reader.Next())
      known.insert(records::DuplicateKey(*record));
  }

  // No more than a database takes: a file of blank lines would ask for a carrier's room each.
  plan.carriers.reserve(
      std::min(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
               static_cast<std::size_t>(kMaxRecords)));
  // Empty until the header has been read; both row handlers below use it to tell the header from
  // the data.
  std::optional<Mapping> mapping;
  // Set when the header is unusable. ReadCsv runs to the end of the text regardless, so the
  // handlers return at once from then on and the later lines are not each reported.
  bool refused = false;
  int rows = 0;
  const auto unclosed = ReadCsv(
      text, plan.separator,
      [&](int line, std::span<const std::string_view> fields) {
        if (refused || AllBlank(fields))
          return;
        if (!mapping) {
          mapping = MapHeader(fields, plan);
          plan.source = mapping->source;
          if (!mapping->knowsAColumn) {
            plan.unreadable.push_back(
                {line,
                 "die Kopfzeile nennt keine Spalte des Katalogs (Medium, Interpret, "
                 "Titel, ...)"});
            refused = true;
          }
          plan.headerRead = !refused;
          return;
        }
        // Only data rows count, and the total is passed as 0 because it is not known while
        // reading.
        if (progress && ++rows % kProgressEvery == 0)
          progress(rows, 0);
        if (fields.size() > mapping->target.size()) {
          plan.unreadable.push_back({line, "zu viele Felder: " + std::to_string(fields.size()) +
                                               ", die Kopfzeile hat " +
                                               std::to_string(mapping->target.size())});
          return;
        }
        // Made anew for each row, so nothing of a line given up halfway reaches the next.
        Carrier carrier;
        FieldCounts counts;
        if (mapping->source == Source::kDiscogs) {
          ReadDiscogsLine(fields, *mapping, carrier, counts);
        } else if (auto reason =
                       ReadOwnLine(fields, *mapping, plan.separator == ';', carrier, counts)) {
          plan.unreadable.push_back({line, std::move(*reason)});
          return;
        }
        // Tested on the finished carrier, so one check serves both formats, and a file without an
        // artist or title column has each of its lines refused here.
        if (carrier.Text(kInterpret).empty() || carrier.Text(kTitel).empty()) {
          plan.unreadable.push_back({line, "Interpret oder Titel fehlt"});
          return;
        }
        // The insert both tests and remembers. It comes after the checks above, so an unreadable
        // line does not make a later good line with the same key a duplicate; of two good ones the
        // first is taken.
        if (!known.insert(records::DuplicateKey(carrier.View())).second) {
          ++plan.duplicates;
          return;
        }
        plan.cutTexts += counts.cut;
        plan.replacedCharacters += counts.replaced;
        plan.carriers.push_back(carrier);
      },
      [&](int line) {
        if (refused)
          return;
        plan.unreadable.push_back({line, "Anführungszeichen im Feld nicht verdoppelt"_cp});
        // Without its header there are no columns to read the other lines by.
        refused = !mapping;
      });
  if (unclosed)
    plan.unreadable.push_back({*unclosed, "Anführungszeichen nicht geschlossen"_cp});
  // A header whose quote is never closed is named for that, not as missing as well.
  if (!mapping && !refused && !unclosed)
    plan.unreadable.push_back({1, "die Datei hat keine Kopfzeile"});
  return plan;
}

void ImportAusfuehren(Database& db, const ImportPlan& plan, std::string_view genre) {
  if (plan.carriers.empty())
    return;
  // Counted afresh rather than taken from the plan, as the copying and the new record numbers
  // below depend on it.
  const int stored = SatzAnzahl(db);
  if (stored + static_cast<long>(plan.carriers.size()) > kMaxRecords) {
    throw platform::Failure(platform::FailureKind::kIndex, db.file->path(),
                            "mehr als " + std::to_string(kMaxRecords) + " Datensätze"_cp);
  }
  // The old records are copied first under their old numbers, then the new ones follow. All
  // writing goes to `work`, while `db` is only read.
  store::DatenbankErsetzen(db, store::Backup::kKeep, [&](Database& work) {
    // One buffer serves both loops, so memory for the copy stays at one block however large the
    // database is.
    std::vector<Carrier> block(kBlockRecords);
    // Records are numbered from 1, and the last block may be short: with blocks of 100 and 250
    // records, the third starts at 201 and holds 250 - 201 + 1 = 50.
    for (int first = 1; first <= stored; first += kBlockRecords) {
      const auto records = std::span(block).first(
          static_cast<std::size_t>(std::min(kBlockRecords, stored - first + 1)));
      SatzBlockLesen(db, first, records);
      SatzBlockSchreiben(work, first, records);
    }
    const std::span<const Carrier> added(plan.carriers);
    for (std::size_t at = 0; at < added.size(); at += block.size()) {
      const auto from = added.subspan(at, std::min(block.size(), added.size() - at));
      const auto records = std::span(block).first(from.size());
      // The plan is const, so the genre is filled in on the copies and the plan's carriers stay as
      // they were.
      std::copy(from.begin(), from.end(), records.begin());
      for (Carrier& carrier : records) {
        if (carrier.Text(kMusikart).empty())
          carrier.SetText(kMusikart, genre);
      }
      // `at` counts from 0 and records from 1: behind 250 stored records the first new one becomes
      // number 251.
      SatzBlockSchreiben(work, stored + 1 + static_cast<int>(at), records);
    }
  });
}

}  // namespace rf::exchange
