// The messages between the web display and its page, JSON over the socket (docs/protocol.md
// describes each). The display sends the whole model once ("full") and then what changed
// ("delta"); of a list it sends the count and the lines around its selection, and the rest as
// the page asks ("lines"). The page sends what the person did, one input a message.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/model/model.h"

namespace rf::gui::web {

// Remembers what was last sent, so that each delta carries only the changes since.
class ModelPublisher {
 public:
  // The changes since the last call (or since the start), or nullopt when there are none.
  std::optional<std::string> Delta(const Model& model);
  // The whole model as it is; for a page that connects now. Call it right after Delta, so that
  // the page then applies the deltas that follow.
  std::string Full(const Model& model) const;

 private:
  struct ControlSeen {
    std::uint64_t revision = 0;
    std::uint64_t linesReset = 0;
    std::size_t lineCount = 0;
    // The lines of a list sent with the model since it was last emptied: the page has them.
    std::size_t sentFrom = 0, sentTo = 0;
  };
  struct WindowSeen {
    std::uint64_t revision = 0;
    WindowKind kind = WindowKind::kChild;
    std::string resourceName;
    std::vector<Handle> controlHandles;
    std::map<Handle, ControlSeen> controls;
  };
  std::uint64_t revision_ = 0;
  bool started_ = false;
  std::string title_;
  std::vector<Handle> order_;
  std::map<Handle, WindowSeen> windows_;
  std::vector<Handle> bitmaps_;
  bool fileOpen_ = false;
  std::uint64_t fileRevision_ = 0;
  Handle focus_ = 0;
};

// The end of the program, after which the page sends nothing.
std::string EndMessage(int status);
// Asks the page to open the document at `path` in a tab of its own.
std::string OpenDocumentMessage(std::string_view path);
// To the page that sent input `seq`: the program has answered it and every input before it
// and waits for the next, so what it shows now is what that input led to.
std::string AnswerMessage(std::uint32_t seq);

// Lines of a list that the page is sent with the model: this many around the selection (or
// from the top without one), and again when the selection comes within kListNear lines of the
// end of what was sent.
inline constexpr std::size_t kListAround = 150;
inline constexpr std::size_t kListNear = 50;
// The most lines one "lines" request may ask for.
inline constexpr long kListAskMost = 1000;

// The answer to the page's "lines": lines `from` to `to` (not included) of list `id` of window
// `window`, or nullopt when there is no such list. Read from the model, which the page must hold
// at its current revision for them to apply.
std::optional<std::string> LinesMessage(const Model& model, Handle window, int id, std::size_t from,
                                        std::size_t to);

// What the page asks for in one message.
struct PageMessage {
  // kLines is a read, never an input of the model: the lines input.window's list input.id holds
  // from `from` to `to` (not included).
  enum class Kind { kInput, kResync, kLines };
  Kind kind = Kind::kInput;
  Input input;
  std::size_t from = 0, to = 0;
  // The page's number of the input, counting up from 1; 0 when it gave none.
  std::uint32_t seq = 0;
};

// The largest message the page may send; a longer one closes its socket.
inline constexpr std::size_t kMaxPageMessage = 64 * 1024;

// Parses and checks one message of the page. On failure returns nullopt and says why in `why`.
std::optional<PageMessage> ParsePageMessage(std::string_view text, std::string& why);

}  // namespace rf::gui::web
