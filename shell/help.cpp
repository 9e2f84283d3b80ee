// Keyword help and the help index over "rfwin.hlp": topics are runs of lines after a "$" key
// line, and one more "$" line ends the file.
#include "shell/help.h"

#include "common/cp437.h"
#include "common/text.h"
#include "platform/files.h"
#include "shell/dialog_loop.h"
#include "shell/ids/hilfe.h"
#include "shell/ids/hilfeauswahl.h"
#include "shell/window_title.h"

namespace rf::shell {

namespace {

constexpr std::size_t kTopicTable = kMaxHelpTopicLines + 1;

bool IsKeyLine(const std::string& line) {
  return !line.empty() && line.front() == '$';
}

void ShowTopic(App& app, const std::vector<std::string>& topic) {
  std::string text;
  for (const std::string& line : topic)
    text.append(line).append("\r\n");
  app.shell.event.wParam = 0;
  const gui::Handle dialog = OpenDialog(app, "HILFE");
  const gui::Handle text_control = gui::GetControl(dialog, hilfe::kText);
  const gui::Handle ok = gui::GetControl(dialog, hilfe::kOk);
  gui::SetWindowText(text_control, text);
  gui::SetFocus(ok);
  WaitForButton(app, {hilfe::kOk});
  CloseDialog(app, dialog);
  app.shell.event.wParam = 0;
}

}  // namespace

std::vector<std::string> HelpTopicLines(const std::vector<std::string>& file,
                                        const std::string& keyword) {
  std::vector<std::string> topic;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (UpperCase(file[i]) != keyword)
      continue;
    // The line that stops the collection is stored too and dropped afterwards: the next key
    // line, the last line of a file without its end mark, or the line past the table's room.
    for (std::size_t k = i + 1; k < file.size() && topic.size() < kTopicTable; ++k) {
      topic.push_back(file[k]);
      if (IsKeyLine(file[k]))
        break;
    }
    if (!topic.empty())
      topic.pop_back();
    break;
  }
  return topic;
}

std::vector<std::string> HelpTopicKeys(const std::vector<std::string>& file) {
  std::vector<std::string> keys;
  for (const std::string& line : file) {
    if (keys.size() == static_cast<std::size_t>(kMaxHelpKeyLines))
      break;
    if (IsKeyLine(line))
      keys.push_back(line);
  }
  // The last key line held is the end mark, or stands in for it when the table is full.
  if (!keys.empty())
    keys.pop_back();
  return keys;
}

void KeywordHelp(App& app) {
  const std::string& path = app.shell.hilfePath;
  std::vector<std::string> topic;
  platform::TouchFile(path);
  if (platform::FileLength(path).value_or(0) == 0) {
    app.console.WriteLine("Keine Hilfsdaten vorhanden!");
  } else {
    topic = HelpTopicLines(platform::ReadLines(path), app.shell.helpKeyword);
  }
  if (topic.empty()) {
    app.console.WriteLine("Keine Hilfe für Schlüsselwort "_cp + app.shell.helpKeyword +
                          " vorhanden!");
    return;
  }
  ShowTopic(app, topic);
}

void HelpIndex(App& app) {
  using namespace hilfeauswahl;
  const gui::Handle dialog = OpenDialog(app, "HILFEAUSWAHL", {kShow, kClose});
  const gui::Handle list = gui::GetControl(dialog, kTopics);
  gui::ListReset(list);

  // The index only reads: a missing file is an index without topics, and stays missing.
  const std::string& path = app.shell.hilfePath;
  const std::vector<std::string> keys = platform::FileExists(path)
                                            ? HelpTopicKeys(platform::ReadLines(path))
                                            : std::vector<std::string>{};
  for (const std::string& key : keys)
    gui::ListAddString(list, key);

  SetFeatureTitle(app, "HILFE-INDEX");
  gui::SetFocus(list);

  std::string room(kTopicRoom, ' ');
  auto selection = [&] {
    const int index = gui::ListGetCurSel(list);
    room.assign(kTopicRoom, ' ');
    if (index >= 0)
      gui::ListGetText(list, index, room);
    return index;
  };
  auto show = [&](int index) {
    app.console.WriteLine("");
    app.console.WriteLine(TextBereinigen(room) + DecimalText(index));
    app.shell.helpKeyword = keys[static_cast<std::size_t>(index)];
    KeywordHelp(app);
  };

  DialogReactions reactions;
  reactions.command = [&] {
    switch (app.shell.event.wParam) {
      case kTopics: {
        const int index = selection();
        if (app.shell.event.keyWord2 == gui::kListDoubleClick && index >= 0)
          show(index);
        return false;
      }
      case kShow: {
        const int index = selection();
        if (index >= 0)
          show(index);
        return false;
      }
      case kClose:
        return true;
      default:
        return false;
    }
  };
  RunDialogLoop(app, reactions);
  CloseDialog(app, dialog);
}

}  // namespace rf::shell
