// The export, record by record from one scan of the database into the file's bytes.
#include "exchange/csv_export.h"

#include "common/cp437.h"
#include "common/text.h"
#include "exchange/columns.h"
#include "exchange/csv_writer.h"
#include "exchange/price_text.h"
#include "platform/files.h"
#include "platform/record_file.h"

namespace rf::exchange {

namespace {

constexpr int kProgressEvery = 1024;

// What a record's line takes, roughly: texts rarely fill their fields.
constexpr std::size_t kLineGuess = 400;

}  // namespace

std::string ExportText(const Database& db, const Preset& preset, const Progress& progress) {
  const int count = SatzAnzahl(db);
  std::string out;
  out.reserve(static_cast<std::size_t>(count) * kLineGuess + 512);
  if (preset.byteOrderMark)
    out += "\xEF\xBB\xBF";
  CsvWriter line(out, preset);
  for (const Column& column : Columns())
    line.Text(column.name);
  line.EndLine();
  if (count == 0)
    return out;

  RecordReader reader(db, 1, count);
  while (const auto record = reader.Next()) {
    for (const Column& column : Columns()) {
      if (column.price)
        line.Number(PriceText(record->Wert(), preset.decimalMark));
      else
        line.Text(Cp437ToUtf8(TrimTrailingBlanks(record->Raw(column.field))));
    }
    line.EndLine();
    if (progress && (reader.number() % kProgressEvery == 0 || reader.number() == count))
      progress(reader.number(), count);
  }
  return out;
}

void ExportFile(const Database& db, const Preset& preset, const std::string& path,
                const Progress& progress) {
  // The database itself, chosen by mistake, among them.
  platform::RefuseIfInUse(path);
  platform::WriteFileAtomically(path, ExportText(db, preset, progress));
}

}  // namespace rf::exchange
