// The inputs of one page that the application has not taken yet. It is bounded: the server stops
// reading a page whose queue is full, so a page that sends faster than the application works
// slows down itself and nobody else. The page sends an edit's whole text at every change, so
// a newer text replaces an older one still waiting, unless an input other than a text stands
// between them: a click after a text must still see that text. A request for lines, which
// reads the model, stands for an older one of the same list and between no texts.
#pragma once

#include <cstddef>
#include <deque>

#include "gui/web/protocol.h"

namespace rf::gui::web {

class InputQueue {
 public:
  static constexpr std::size_t kLimit = 32;

  // Appends `message`, or puts it in the place of a waiting text of the same edit or a waiting
  // request for lines of the same list.
  void Push(PageMessage message);
  // The oldest input; requires !empty().
  PageMessage Pop();

  bool empty() const { return messages_.empty(); }
  bool full() const { return messages_.size() >= kLimit; }
  std::size_t size() const { return messages_.size(); }

 private:
  std::deque<PageMessage> messages_;
};

}  // namespace rf::gui::web
