// The help file as keyword help and the help index read it: its lines, the topic keys of the
// index and every topic's text, within the rooms the dialogs have.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzz/support.h"
#include "platform/files.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf::shell;
  const std::string path = rf::fuzz::InputFile("rfwin.hlp", rf::fuzz::AsText(data, size));
  const std::vector<std::string> file = rf::platform::ReadLines(path);
  const std::vector<std::string> keys = HelpTopicKeys(file);
  rf::fuzz::Require(keys.size() < static_cast<std::size_t>(kMaxHelpKeyLines),
                    "the index holds its key lines without the end mark");
  for (const std::string& key : keys) {
    rf::fuzz::Require(!key.empty() && key.front() == '$', "a topic key is a $ line");
    const auto topic = HelpTopicLines(file, rf::UpperCase(key));
    rf::fuzz::Require(topic.size() <= static_cast<std::size_t>(kMaxHelpTopicLines),
                      "a topic fits the help window's room");
  }
  HelpTopicLines(file, "$");
  return 0;
}
