// The CSV reader with its mapping: any bytes as our own columns, behind the Discogs export's
// header or with no header of ours at all, checked as the import dialog shows them and then
// taken round through a database and an export, which must give the same carriers again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "exchange/csv_export.h"
#include "exchange/csv_import.h"
#include "fuzz/support.h"
#include "platform/files.h"
#include "records/duplicate_rule.h"
#include "store/record_store.h"

namespace {

constexpr std::string_view kOwnHeader = "Medium;Musikart;Interpret;Titel;Wert;Bemerkung 1\r\n";
constexpr std::string_view kDiscogsHeader =
    "Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,Date Added,"
    "Collection Media Condition,Collection Sleeve Condition,Collection Notes\n";

// An empty database in the run's directory, which is the current one for the replacement's
// work files.
void OpenEmpty(rf::Database& db, const char* name) {
  rf::fuzz::InputFile(name, "");
  rf::DatenbankOeffnen(db, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  if (size == 0)
    return 0;
  platform::ChangeDirectory(fuzz::RunDirectory());
  // The first byte chooses the header in front of the rest.
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  const std::string file = std::string(data[0] % 3 == 0   ? kOwnHeader
                                       : data[0] % 3 == 1 ? kDiscogsHeader
                                                          : "") +
                           std::string(rest);

  Database db;
  OpenEmpty(db, "FUZZ.DB");
  const exchange::ImportPlan plan = exchange::PlanImport(db, file);
  fuzz::Require(plan.stored == 0, "the empty database holds nothing");
  int last_line = 0;
  for (const exchange::UnreadableLine& line : plan.unreadable) {
    fuzz::Require(line.line >= last_line && line.line >= 1, "unreadable lines in file order");
    fuzz::Require(!line.reason.empty(), "every unreadable line has its reason");
    last_line = line.line;
  }
  std::unordered_set<std::string> keys;
  for (const Carrier& carrier : plan.carriers) {
    fuzz::Require(!carrier.Text(kInterpret).empty() && !carrier.Text(kTitel).empty(),
                  "every carrier taken has its artist and title");
    fuzz::Require(keys.insert(records::DuplicateKey(carrier.View())).second,
                  "no carrier is taken twice");
  }
  if (plan.carriers.empty()) {
    DatenbankSchliessen(db);
    return 0;
  }

  exchange::ImportAusfuehren(db, plan, "");
  fuzz::Require(SatzAnzahl(db) == static_cast<int>(plan.carriers.size()),
                "the database holds the carriers taken");
  for (const exchange::Preset& preset : exchange::kPresets) {
    const std::string csv = exchange::ExportText(db, preset);
    Database again;
    OpenEmpty(again, "AGAIN.DB");
    const exchange::ImportPlan back = exchange::PlanImport(again, csv);
    fuzz::Require(back.unreadable.empty() && back.duplicates == 0,
                  "the export reads back without a fault");
    fuzz::Require(back.carriers == plan.carriers, "the export reads back as the same carriers");
    DatenbankSchliessen(again);
  }
  DatenbankSchliessen(db);
  return 0;
}
