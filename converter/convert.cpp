// rfconv's conversion: version 4 records gain the 8-byte Wert at 344, so the tracks move up.
#include "converter/convert.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/cp437.h"
#include "common/picture.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/record_file.h"
#include "store/record_store.h"

namespace rf::converter {

namespace {

using platform::Failure;
using platform::FailureKind;

// Everything in front of Wert keeps its offset; everything behind it moves by Wert's 8 bytes.
constexpr std::size_t kOldTracksOffset = kWertOffset;
constexpr std::size_t kTracksLength = kTrackCount * 30;
// A run of carriers is the run of their record images, written to the file as it stands.
static_assert(sizeof(Carrier) == kRecordLength);
static_assert(kOldTracksOffset + kTracksLength == kOldRecordLength);
static_assert(Einzeltitel(1).offset + kTracksLength == kRecordLength);

const std::string kRule(75, '-');

void ShowBanner(platform::Console& console) {
  static const std::array<std::string, 7> kBanner = {
      kRule,
      "Konvertierung RFWIN4E nach RFWIN5E",
      "rfconv - Datenbank-Konverter von Rillenfix",
      "Wandelt eine Datenbank der Version 4 (884 Byte je Satz) in die Datenbank",
      "RFWIN5.DB der Version 5 (892 Byte je Satz) im aktuellen Verzeichnis um.",
      "Neu ist das Feld Wert (Preis des Tonträgers); jeder Satz erhält 0,00."_cp,
      kRule,
  };
  console.Clear();
  for (std::size_t row = 0; row < kBanner.size(); ++row) {
    console.MoveTo(static_cast<int>(row + 1), 1);
    console.Write(kBanner[row]);
  }
}

// Into `line`, whose room is kept from record to record.
void ProgressLine(std::string& line, std::string_view what, std::string_view file,
                  std::string_view number, std::string_view interpret) {
  line.assign(what).append(file).append(" -Satz: ").append(number).append(" -> ").append(interpret);
}

}  // namespace

Carrier ConvertRecord(std::span<const char, kOldRecordLength> old_record) {
  Carrier record;
  std::copy_n(old_record.data(), kWertOffset, record.bytes.data());
  record.SetWert(0);
  std::copy_n(old_record.data() + kOldTracksOffset, kTracksLength,
              record.bytes.data() + Einzeltitel(1).offset);
  return record;
}

std::uint64_t ConvertDatabase(const std::string& old_path, const std::string& new_path,
                              platform::Console& console) {
  // The old file is only read: a mistyped name must not leave an empty file behind.
  platform::RecordFile old_file(old_path, kOldRecordLength, platform::Access::kReadOnly);
  // Before the old file's own lock, which would count when both names are one file.
  platform::RefuseIfInUse(new_path);
  // A catalogue that has the file open may be writing it; a read lock also keeps one from
  // opening it while the conversion reads.
  old_file.Lock();
  const std::uint64_t count = old_file.Count();
  if (count > static_cast<std::uint64_t>(kMaxRecords)) {
    throw Failure(FailureKind::kIndex, old_path,
                  "Mehr als 32767 Sätze: keine Datenbank der Version 4"_cp);
  }
  // Converting over another database would mix the two, so an existing one is left alone.
  if (platform::FileLength(new_path).value_or(0) > 0) {
    throw Failure(FailureKind::kFile, new_path,
                  "Datei besteht bereits und ist nicht leer; sie bleibt unverändert"_cp);
  }

  ShowBanner(console);
  platform::PendingFile pending(new_path);
  pending.Write([&](const std::string& temporary) {
    Database converted;
    DatenbankOeffnen(converted, temporary, platform::Durability::kAtFlush);
    // A block of records per read and per write: one system call per record would cost more
    // than the whole conversion.
    std::vector<char> old_block(kBlockRecords * kOldRecordLength);
    std::vector<Carrier> new_block(kBlockRecords);
    std::string line;
    for (std::uint64_t first = 1; first <= count; first += kBlockRecords) {
      const std::size_t records = std::min<std::uint64_t>(kBlockRecords, count - first + 1);
      old_file.ReadRecords(first, {old_block.data(), records * kOldRecordLength});
      for (std::size_t k = 0; k < records; ++k) {
        const std::uint64_t n = first + k;
        const std::span<const char, kOldRecordLength> old_record(
            old_block.data() + k * kOldRecordLength, kOldRecordLength);
        new_block[k] = ConvertRecord(old_record);
        // A trace keeps every record's lines; a terminal, where each line overwrites the one
        // before, shows the first record and the last of each block, which a person can read
        // as well, without a write to the terminal per record.
        if (!console.is_terminal() || n == 1 || k + 1 == records) {
          const std::string number = FormatPicture("#####", static_cast<std::int64_t>(n));
          console.MoveTo(10, 2);
          ProgressLine(line, "Lese alte Datei: ", old_path, number,
                       std::string_view(old_record.data() + kInterpret.offset, kInterpret.width));
          console.Write(line);
          console.MoveTo(12, 2);
          ProgressLine(line, "Schreibe neue Datei: ", new_path, number,
                       new_block[k].Raw(kInterpret));
          console.Write(line);
        }
      }
      SatzBlockSchreiben(converted, static_cast<int>(first), std::span(new_block).first(records));
    }
    converted.file->Flush();  // a late write error shows on this descriptor only
  });
  pending.PutInPlace();
  console.MoveTo(14, 10);
  console.WriteLine("Konvertierung abgeschlossen!");
  console.WriteLine("");
  return count;
}

const std::string_view kUsage =
    "Aufruf: rfconv ALTE-DATEI\n"
    "Wandelt die Datenbank ALTE-DATEI der Version 4 in die Datenbank RFWIN5.DB der\n"
    "Version 5 im aktuellen Verzeichnis um.\n";

int RunRfconv(std::string_view command_line, platform::Console& console, std::ostream& errors) {
  const auto start = command_line.find_first_not_of(' ');
  const std::string old_path(start == std::string_view::npos ? "" : command_line.substr(start));
  if (old_path.empty()) {
    errors << kUsage;
    return 2;
  }
  try {
    ConvertDatabase(old_path, std::string(kNewFileName), console);
    return 0;
  } catch (const Failure& failure) {
    if (console.is_terminal())
      console.MoveTo(16, 1);
    // The stream is the system's, so both name and reason go out in UTF-8.
    ReportFailure(errors, Cp437ToUtf8(failure.name()), Cp437ToUtf8(failure.reason()));
    return 1;
  }
}

void ReportFailure(std::ostream& errors, std::string_view name, std::string_view reason) {
  errors << "Fehler bei Datei \"" << name << "\": " << reason << "\n"
         << kNewFileName << " wurde nicht geschrieben.\n";
}

}  // namespace rf::converter
