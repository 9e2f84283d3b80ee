// The carrier lists' shared parts.
#include "search/carrier_list.h"

#include <algorithm>
#include <utility>

#include "store/record_store.h"

namespace rf::search {

namespace {

// Fills a list box with one line per carrier, runs the choice of a line and reads the chosen line
// back for the trace. The callers' functions decide the order and the wording of the lines.
constexpr int kTraceRoom = 55;

}  // namespace

void FillCarrierList(App& app, gui::Handle list, int count, const std::function<int(int)>& numberAt,
                     const std::function<std::string(const Carrier&)>& line) {
  gui::ListReset(list);
  Carrier& work = app.buffers.Arbeitssatz;
  // One mapping of the file instead of a read per line.
  RecordReader reader(app.database, 1, SatzAnzahl(app.database));
  for (int position = 1; position <= count; ++position) {
    const RecordView record = reader.At(static_cast<std::int16_t>(numberAt(position)));
    // The copy leaves the last listed record in the Arbeitssatz, so a caller that needs the chosen
    // one must read it again.
    std::copy(record.bytes().begin(), record.bytes().end(), work.bytes.begin());
    gui::ListAddString(list, line(work));
  }
}

std::optional<int> ChooseCarrier(App& app, gui::Handle list, const shell::LineChoiceIds& ids,
                                 shell::DialogReactions reactions) {
  gui::SetFocus(list);
  reactions.help = true;
  reactions.focusAfterHelp = list;
  return shell::ChooseLine(app, list, ids, std::move(reactions));
}

std::string ChosenLineText(gui::Handle list, int line) {
  std::string room(kTraceRoom, ' ');
  const int placed = gui::ListGetText(list, line, room);
  // A negative result gives an empty string; cast unchecked, it would become a huge size.
  room.resize(static_cast<std::size_t>(std::max(placed, 0)));
  return room;
}

}  // namespace rf::search
