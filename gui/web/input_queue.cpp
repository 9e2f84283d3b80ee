// The input queue of one page.
#include "gui/web/input_queue.h"

#include <utility>

namespace rf::gui::web {

namespace {

bool Lines(const PageMessage& m) {
  return m.kind == PageMessage::Kind::kLines;
}

bool SameControl(const PageMessage& a, const PageMessage& b) {
  return a.input.window == b.input.window && a.input.id == b.input.id;
}

}  // namespace

void InputQueue::Push(PageMessage message) {
  const Input& in = message.input;
  // Lines asked for are a read: a newer request for a list stands for an older one, and none
  // holds a text back.
  if (Lines(message)) {
    for (auto& waiting : messages_) {
      if (Lines(waiting) && SameControl(waiting, message)) {
        waiting = std::move(message);
        return;
      }
    }
  } else if (message.kind == PageMessage::Kind::kInput && in.kind == Input::Kind::kType) {
    for (auto it = messages_.rbegin();
         it != messages_.rend() && (Lines(*it) || it->input.kind == in.kind); ++it) {
      if (!Lines(*it) && SameControl(*it, message)) {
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
