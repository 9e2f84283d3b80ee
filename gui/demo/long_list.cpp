// The long lists of rfgui-demo: a dialog whose list box is filled with as many record-like lines
// as a browser test or the list benchmark asks for, up to the database's limit of 32,767.
#include "gui/demo/long_list.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/text.h"
#include "gui/headless/scenario.h"
#include "gui/service.h"

namespace rf::gui::demo {

std::string LongListLine(int number) {
  char line[96];
  std::snprintf(line, sizeof line, "%5d  CD      Interpret %05d            Titel %05d", number,
                number, number);
  return line;
}

void RunLongList(Handle module, int count) {
  const Handle d = CreateDialogByName(module, "DEMOLISTE");
  const Handle list = GetControl(d, 101);
  for (int i = 1; i <= count; ++i)
    ListAddString(list, LongListLine(i));
  SetFocus(list);
  std::cout << "long list " << count << std::endl;
  Event e;
  for (;;) {
    GetEvent(e);
    if (e.message == 0)
      continue;
    std::cout << "event " << e.message << " " << e.wParam << " " << e.keyWord1 << " " << e.keyWord2
              << " DEMOLISTE" << std::endl;
    if (e.message == kWmSysCommand && e.wParam == kScClose)
      break;
    if (e.keyWord1 == kCharEscape)
      break;
    if (e.message != kWmCommand)
      continue;
    if (e.wParam == 1 || e.wParam == 2)
      break;
    // The program selects a line far down, as a search selects its hit.
    if (e.wParam == 3) {
      ListSetSel(list, std::min(count, 30000) - 1, 1);
      std::cout << "program selected " << ListGetCurSel(list) << std::endl;
    }
    if (e.wParam == 101) {
      const int index = ListGetCurSel(list);
      std::string room(64, ' ');
      ListGetText(list, index, room);
      std::cout << "selected 101 " << index << " " << headless::Quoted(TextBereinigen(room))
                << std::endl;
    }
  }
  DestroyWindow(d);
  std::cout << "long list closed" << std::endl;
}

}  // namespace rf::gui::demo
