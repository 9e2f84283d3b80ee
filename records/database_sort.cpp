// The database sort and the list sort: keys read in blocks and held together in memory, the
// catalogue's one sort over recordIndex, and for the database sort the records copied in sort
// order into a new file that replaces the old one.
#include "records/database_sort.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diminishing_increment_sort.h"
#include "common/text.h"
#include "platform/clock.h"
#include "shell/boxes.h"
#include "shell/window_title.h"
#include "store/file_replacement.h"

namespace rf::records {

namespace {

enum class KeyKind { kDatabase, kNormal, kNormal1, kGruppe1, kGruppe2, kGruppe3 };

struct ListMode {
  std::string_view name;
  KeyKind kind;
};

constexpr ListMode kListModes[] = {
    {"NORMAL", KeyKind::kNormal},   {"NORMAL1", KeyKind::kNormal1}, {"GRUPPE1", KeyKind::kGruppe1},
    {"GRUPPE2", KeyKind::kGruppe2}, {"GRUPPE3", KeyKind::kGruppe3},
};

void AppendKey(std::string& key, RecordView record, KeyKind kind) {
  const std::size_t start = key.size();
  auto field = [&](Field f) { key.append(TrimTrailingBlanks(record.Raw(f))); };
  // The label as a text read back from a control would be: cut before a NUL it may hold.
  auto label = [&] { key.append(TextBereinigen(record.Raw(kLabel))); };
  auto artist_title = [&] {
    field(kInterpret);
    key += '#';
    field(kTitel);
  };
  switch (kind) {
    case KeyKind::kDatabase:
    case KeyKind::kNormal:
      field(kTontraeger);
      key += '#';
      artist_title();
      break;
    case KeyKind::kNormal1:
      field(kInterpret);
      field(kTitel);
      break;
    case KeyKind::kGruppe1:
      field(kMusikart);
      key += '#';
      field(kTontraeger);
      key += '#';
      artist_title();
      break;
    case KeyKind::kGruppe2:
      label();
      key += '#';
      field(kTontraeger);
      key += '#';
      artist_title();
      break;
    case KeyKind::kGruppe3:
      field(kTontraeger);
      key += '#';
      label();
      key += '#';
      artist_title();
      break;
  }
  // Keys compare with a to z folded. The list keys are upper-cased first, by the rule that also
  // folds the seven CP437 letters, so only the list sort treats those like capitals.
  if (kind != KeyKind::kDatabase) {
    UpperCaseInto(std::string_view(key).substr(start), key.data() + start);
    return;
  }
  for (std::size_t k = start; k < key.size(); ++k) {
    char& c = key[k];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
}

// The keys of records 1..count, by record number, in one string: no allocation per record.
// Compared as unsigned bytes, a key that begins a longer one first.
class SortKeys {
 public:
  SortKeys(const Database& db, int count, KeyKind kind, Carrier& work) {
    ends_.reserve(static_cast<std::size_t>(count) + 1);
    ends_.push_back(0);
    heads_.reserve(static_cast<std::size_t>(count) + 1);
    heads_.emplace_back();
    bytes_.reserve(static_cast<std::size_t>(count) * kTypicalKey);
    RecordReader reader(db, 1, count);
    while (const auto record = reader.Next()) {
      // The fields of a key lie in the record's first 134 bytes; asked for ahead of time, they
      // are in the cache when the key is built.
      reader.Prefetch(kAhead, kKeyFields);
      const std::size_t start = bytes_.size();
      AppendKey(bytes_, *record, kind);
      ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
      heads_.push_back(HeadOfKey(std::string_view(bytes_).substr(start)));
      if (reader.number() == count)
        work = Carrier(*record);  // the work record ends as the loop over it would leave it
    }
  }

  static constexpr std::size_t kTypicalKey = 48;
  static constexpr int kAhead = 8;
  static constexpr Field kKeyFields{0, kLabel.offset + kLabel.width};

  std::string_view operator[](int n) const {
    const std::uint32_t begin = ends_[static_cast<std::size_t>(n - 1)];
    return std::string_view(bytes_).substr(begin, ends_[static_cast<std::size_t>(n)] - begin);
  }

  // The key's first 16 bytes as two numbers, zeros after a shorter key: where two heads differ
  // they order their keys as the whole keys do, so most comparisons read no key. Sixteen,
  // because a list's keys often share their first words ("THE ").
  struct Head {
    std::uint64_t high = 0, low = 0;
    auto operator<=>(const Head&) const = default;
  };
  const Head& HeadOf(int n) const { return heads_[static_cast<std::size_t>(n)]; }

  // Key m against key n: below, equal or above 0.
  int Compare(int m, int n) const {
    const Head& a = HeadOf(m);
    const Head& b = HeadOf(n);
    if (a != b)
      return a < b ? -1 : 1;
    return (*this)[m].compare((*this)[n]);
  }

 private:
  static Head HeadOfKey(std::string_view key) {
    auto part = [key](std::size_t from) {
      std::uint64_t n = 0;
      for (std::size_t k = from; k < from + 8; ++k)
        n = n << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
      return n;
    };
    return {part(0), part(8)};
  }

  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // key n is bytes_[ends_[n - 1], ends_[n])
  std::vector<Head> heads_;          // by record number, from 1
};

// recordIndex[1..count] = 1..count in key order. The keys stay where they are and recordIndex
// is what moves: comparing the keys its positions name is the sort of keys moved with it.
void SortIndex(std::vector<std::int16_t>& index, int count, const SortKeys& keys) {
  auto at = [&index](int i) -> std::int16_t& { return index[static_cast<std::size_t>(i)]; };
  // Where no two keys are equal, there is one order, and any sort finds it; the catalogue's
  // own sort is slow on a full file. The heads are sorted with their record numbers beside
  // them, so that most comparisons look at nothing else.
  struct Entry {
    SortKeys::Head head;
    std::int16_t n;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n)
    entries.push_back({keys.HeadOf(n), static_cast<std::int16_t>(n)});
  auto compare = [&keys](const Entry& a, const Entry& b) {
    if (a.head != b.head)
      return a.head < b.head ? -1 : 1;
    return keys[a.n].compare(keys[b.n]);
  };
  std::vector<Entry> sorted = entries;
  std::sort(sorted.begin(), sorted.end(),
            [&](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
  const bool distinct =
      std::adjacent_find(sorted.begin(), sorted.end(), [&](const Entry& a, const Entry& b) {
        return compare(a, b) == 0;
      }) == sorted.end();
  if (!distinct) {
    // Equal keys keep the order that only the catalogue's sort gives them; it moves the
    // entries, which are what recordIndex would hold, so that it reads no index on the way.
    sorted = std::move(entries);
    auto entry = [&sorted](int i) -> Entry& { return sorted[static_cast<std::size_t>(i - 1)]; };
    DiminishingIncrementSort(
        count, [&](int i, int k) { return compare(entry(i), entry(k)) > 0; },
        [&](int i, int k) { std::swap(entry(i), entry(k)); });
  }
  for (int i = 1; i <= count; ++i)
    at(i) = sorted[static_cast<std::size_t>(i - 1)].n;
}

// Writes the records recordIndex[1..count] names, in that order, as records 1..count of
// `work`. Records whose numbers follow each other in the index are read with one call, so a
// file that is sorted already is read in blocks.
void CopyInOrder(const Database& db, const std::vector<std::int16_t>& index, int count,
                 Database& work, Carrier& last) {
  std::vector<Carrier> block(kBlockRecords);
  const int size = static_cast<int>(block.size());
  for (int first = 1; first <= count; first += size) {
    const int end = std::min(first + size, count + 1);
    for (int i = first; i < end;) {
      const int from = index[static_cast<std::size_t>(i)];
      int run = 1;
      while (i + run < end && index[static_cast<std::size_t>(i + run)] == from + run)
        ++run;
      SatzBlockLesen(db, from,
                     std::span(block).subspan(static_cast<std::size_t>(i - first),
                                              static_cast<std::size_t>(run)));
      i += run;
    }
    const auto records = std::span(block).first(static_cast<std::size_t>(end - first));
    SatzBlockSchreiben(work, first, records);
    last = records.back();
  }
}

}  // namespace

void DatenbankSortieren(App& app) {
  auto& shell = app.shell;
  if (shell.databaseName.empty()) {
    shell::ErrorBox(app, "KEINEDATEI");
    return;
  }
  if (app.records.sortMode.empty())
    app.records.sortMode = "NORMAL";
  const std::string remembered_title = shell.windowTitle;
  shell::SetWindowTitle(app,
                        shell.baseTitle + "SORTIERE DATENBANK  - [" + shell.databaseName + "]...");
  app.console.WriteLine(platform::TimeText());

  Database& db = app.database;
  const int count = SatzAnzahl(db);
  if (count <= 1)
    return;
  Carrier& work = app.buffers.Arbeitssatz;
  auto& index = app.records.recordIndex;
  // SortKeys reads the file in its constructor: its reader is gone before the file is replaced.
  SortIndex(index, count, SortKeys(db, count, KeyKind::kDatabase, work));
  store::DatenbankErsetzen(db, store::Backup::kNone, [&](Database& sorted) {
    CopyInOrder(db, index, count, sorted, work);
    app.console.WriteLine(platform::TimeText());
  });

  shell::InfoBox2(app, "SORTFERTIG");
  shell::SetWindowTitle(app, remembered_title);
}

void ListeSortieren(App& app) {
  const int count = SatzAnzahl(app.database);
  std::string& mode = app.records.sortMode;
  if (mode.empty())
    mode = "NORMAL";
  const auto known = std::find_if(std::begin(kListModes), std::end(kListModes),
                                  [&mode](const ListMode& m) { return m.name == mode; });
  if (known == std::end(kListModes))
    return;
  SortIndex(app.records.recordIndex, count,
            SortKeys(app.database, count, known->kind, app.buffers.Arbeitssatz));
}

}  // namespace rf::records
