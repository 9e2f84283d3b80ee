// The input queue of one page.
#include "gui/web/input_queue.h"

#include <utility>

namespace rf::gui::web {

void InputQueue::Push(PageMessage message) {
  const Input& in = message.input;
  if (in.kind == Input::Kind::kType) {
    for (auto it = messages_.rbegin(); it != messages_.rend() && it->input.kind == in.kind; ++it) {
      if (it->input.window == in.window && it->input.id == in.id) {
        *it = std::move(message);  // its text, selection and number are the newer's
        return;
      }
    }
  }
  messages_.push_back(std::move(message));
}

PageMessage InputQueue::Pop() {
  PageMessage m = std::move(messages_.front());
  messages_.pop_front();
  return m;
}

}  // namespace rf::gui::web
