// Model to JSON for the page, and the page's input messages back to model inputs.
#include "gui/web/protocol.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "common/cp437.h"

namespace rf::gui::web {
namespace {

using nlohmann::json;

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a tag here.
const char* KindTag(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStatic:
      return "static";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kPushButton:
      return "button";
    case ControlKind::kCheckBox:
      return "check";
    case ControlKind::kRadioButton:
      return "radio";
    case ControlKind::kGroupBox:
      return "group";
    case ControlKind::kListBox:
      return "list";
  }
  // Reached only for a value outside the enumerators, which then goes out as plain static text.
  return "static";
}

const char* WindowTag(WindowKind kind) {
  switch (kind) {
    case WindowKind::kChild:
      return "child";
    case WindowKind::kMain:
      return "main";
    case WindowKind::kDialog:
      return "dialog";
  }
  // As in KindTag, the fallback for a value that matches no enumerator.
  return "child";
}

// The page gets a rectangle by position, so the order x, y, width, height is part of the protocol.
json RectJson(const Rect& r) {
  return json::array({r.x, r.y, r.w, r.h});
}

json LinesJson(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  json out = json::array();
  to = std::min(to, lines.size());
  for (std::size_t i = from; i < to; ++i)
    out.push_back(Cp437ToUtf8(lines[i]));
  return out;
}

// A half-open range of line numbers, `to` not included. {100, 401} covers {200, 301} but not {350,
// 451}.
struct LineRange {
  std::size_t from = 0, to = 0;
  bool Covers(const LineRange& r) const { return from <= r.from && r.to <= to; }
};

// The lines within `around` of a list's selection, or its first 2 × `around` without one.
LineRange AroundSelection(const Control& c, std::size_t around) {
  const std::size_t count = c.lines.size();
  // A negative selection means none. It has to be handled before the cast below, which would turn
  // it into a huge index.
  if (c.selection < 0)
    return {0, std::min(count, 2 * around)};
  const auto sel = static_cast<std::size_t>(c.selection);
  // The comparison keeps the unsigned subtraction from wrapping near the top. With 1000 lines and
  // `around` 150, selection 400 gives {250, 551} and selection 20 gives {0, 171}.
  return {sel > around ? sel - around : 0, std::min(count, sel + around + 1)};
}

// A list's count and the lines `range` of it.
void PutLines(json& j, const Control& c, LineRange range) {
  // The count is that of the whole list, not of the lines sent; with "from" it lets the page place
  // this part within the list.
  j["count"] = c.lines.size();
  j["from"] = range.from;
  j["lines"] = LinesJson(c.lines, range.from, range.to);
}

// Every field but the lines, which the caller adds whole or from where the page has them.
json ControlFields(const Control& c) {
  // Model text is in code page 437 and JSON needs UTF-8, so each string of the model is converted
  // on its way in.
  json j = {{"h", c.handle},
            {"id", c.id},
            {"kind", KindTag(c.kind)},
            {"style", c.style},
            {"rect", RectJson(c.rect)},
            {"text", Cp437ToUtf8(c.text)},
            {"check", c.check},
            {"def", c.isDefault},
            {"ro", c.readOnly},
            {"ml", c.multiline},
            {"tab", c.tabStop},
            {"grp", c.group},
            {"vis", c.visible},
            {"dis", c.disabled},
            {"align", c.align == TextAlign::kCenter  ? "c"
                      : c.align == TextAlign::kRight ? "r"
                                                     : "l"}};
  // "sel" has two shapes: one line number for a list, negative when nothing is selected, and a
  // pair of anchor and caret for an edit. Other kinds have none.
  if (c.kind == ControlKind::kListBox)
    j["sel"] = c.selection;
  if (c.kind == ControlKind::kEdit) {
    j["sel"] = json::array({c.anchor, c.caret});
    j["lim"] = c.textLimit;
  }
  return j;
}

// Calls itself for submenus, to the depth of the model's menu tree. "sep" and "items" are written
// only where they apply, so their absence means false and no submenu.
json MenuJson(const std::vector<MenuItem>& items) {
  json out = json::array();
  for (const auto& item : items) {
    json j = {{"text", Cp437ToUtf8(item.text)}, {"id", item.id}};
    if (item.separator)
      j["sep"] = true;
    if (!item.items.empty())
      j["items"] = MenuJson(item.items);
    out.push_back(std::move(j));
  }
  return out;
}

// All that is sent of a window except its controls. Delta sends it alone when the window's own
// revision moved, so a field added here reaches both the whole window and its later changes.
json WindowHeader(const Window& w) {
  json j = {{"h", w.handle},
            {"kind", WindowTag(w.kind)},
            {"res", Cp437ToUtf8(w.resourceName)},
            {"caption", Cp437ToUtf8(w.caption)},
            {"rect", RectJson(w.rect)},
            {"style", w.style},
            {"font", {{"size", w.font.pointSize}, {"face", Cp437ToUtf8(w.font.face)}}},
            {"menu", MenuJson(w.menu)},
            {"focus", w.focus},
            {"pic", w.picture},
            {"picRect", RectJson(w.pictureRect)}};
  return j;
}

// `sent(control)` is the range of a list's lines that goes with the window.
template <typename Sent>
json WindowJson(const Window& w, Sent sent) {
  json j = WindowHeader(w);
  json controls = json::array();
  for (const auto& c : w.controls) {
    json cj = ControlFields(c);
    // `sent` is called once for each list box and for no other control. Delta relies on that call,
    // since its callback also records the range as sent.
    if (c.kind == ControlKind::kListBox)
      PutLines(cj, c, sent(c));
    controls.push_back(std::move(cj));
  }
  j["controls"] = std::move(controls);
  return j;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three bytes, each of which becomes four digits: 4 bytes give (4 +
  // 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size, since size - 2 would wrap for input shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte is made unsigned before the shift; a plain char of 0x80 or more could be negative
    // and would spoil the bits of its neighbours.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  // One or two bytes are left over and are padded with zero bits. The single byte "M" (0x4D) gives
  // v = 0x4D0000, digits 19 and 16, and so "TQ=="; two bytes give three digits and one "=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

json BitmapJson(const Bitmap& b) {
  // The image travels inside the message as a data URL, so the page can show it without a second
  // request.
  return {{"w", b.width}, {"h", b.height}, {"src", "data:image/bmp;base64," + Base64(b.fileBytes)}};
}

json FileDialogJson(const std::optional<FileDialog>& f) {
  // Null is a value of its own here: in a delta, "file": null tells the page that the dialog has
  // closed, whereas no "file" at all means no change.
  if (!f)
    return nullptr;
  json entries = json::array();
  for (const auto& e : f->entries) {
    entries.push_back({{"name", Cp437ToUtf8(e.name)}, {"dir", e.isDirectory}});
  }
  return {{"save", f->save},
          {"caption", Cp437ToUtf8(f->caption)},
          {"dir", Cp437ToUtf8(f->directory)},
          {"filter", Cp437ToUtf8(f->filter)},
          {"entries", std::move(entries)},
          {"name", Cp437ToUtf8(f->name)},
          {"error", Cp437ToUtf8(f->error)}};
}

// Bitmaps the model may hold: the pictures drawn into windows.
std::vector<Handle> PicturesOf(const Model& model) {
  std::vector<Handle> out;
  for (const auto& w : model.windows()) {
    // A picture shown in several windows is listed once. One the model no longer holds is left
    // out, which is why Delta and Full may dereference model.bitmap(h) without a test.
    if (w.picture != 0 && model.bitmap(w.picture) != nullptr &&
        std::find(out.begin(), out.end(), w.picture) == out.end()) {
      out.push_back(w.picture);
    }
  }
  return out;
}

// Keeps the order of the window's controls, so that comparing two of these lists also notices
// controls that changed places.
std::vector<Handle> ControlHandles(const Window& w) {
  std::vector<Handle> out;
  out.reserve(w.controls.size());
  for (const auto& c : w.controls)
    out.push_back(c.handle);
  return out;
}

std::string Dump(const json& j) {
  // Compact output on one line. Bytes that are not valid UTF-8 are replaced instead of making dump
  // throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Compares the model with the record of the last call, writes only the parts that differ, and
// replaces the record as it goes. The first call returns a message even if the model is still at
// revision 0, because started_ is not yet set.
std::optional<std::string> ModelPublisher::Delta(const Model& model) {
  if (started_ && model.revision() == revision_)
    return std::nullopt;
  // "base" is the revision the previous delta led to, so this has to be built before revision_ is
  // overwritten below.
  json d = {{"t", "delta"}, {"base", revision_}, {"rev", model.revision()}};
  started_ = true;
  revision_ = model.revision();

  if (model.appTitle() != title_) {
    title_ = model.appTitle();
    d["title"] = Cp437ToUtf8(title_);
  }
  std::vector<Handle> order;
  for (const auto& w : model.windows())
    order.push_back(w.handle);
  // The list of handles is sent whole whenever a window appears, goes or changes places. A closed
  // window is announced only by its absence from it.
  if (order != order_) {
    d["order"] = order;
    order_ = order;
  }

  json fresh = json::array();
  json headers = json::array();
  json controls = json::array();
  // Built afresh from the windows that exist now, so the records of closed windows and controls
  // fall away by themselves.
  std::map<Handle, WindowSeen> seen;
  for (const auto& w : model.windows()) {
    auto before = windows_.find(w.handle);
    WindowSeen now;
    now.revision = w.revision;
    now.kind = w.kind;
    now.resourceName = w.resourceName;
    now.controlHandles = ControlHandles(w);
    // The sent range is left at 0 to 0 here. The branches below fill it in for a list, either with
    // what goes out now or with what was sent before.
    for (const auto& c : w.controls)
      now.controls[c.handle] = {c.revision, c.linesReset, c.lines.size()};
    // Chooses the lines to send and records them as sent in one step, so that the record and the
    // message cannot disagree.
    auto sendAround = [&](const Control& c) {
      const LineRange range = AroundSelection(c, kListAround);
      now.controls[c.handle].sentFrom = range.from;
      now.controls[c.handle].sentTo = range.to;
      return range;
    };
    // A released handle may come back for another window: compare what it holds, too.
    const bool same_window = before != windows_.end() && before->second.kind == now.kind &&
                             before->second.resourceName == now.resourceName &&
                             before->second.controlHandles == now.controlHandles;
    // A window is sent whole when it is new or when its controls are not the same handles in the
    // same order. The other branch may therefore count on an earlier record for every control.
    if (!same_window) {
      fresh.push_back(WindowJson(w, sendAround));
      // A reused handle in the same place leaves the order equal, and then nothing was written
      // above. Adding it here means that "windows" always comes with "order".
      if (!d.contains("order"))
        d["order"] = order_;
    } else {
      // The window and its controls have revisions of their own: a new caption sends one header
      // and no controls, a changed control sends only that control.
      if (before->second.revision != w.revision)
        headers.push_back(WindowHeader(w));
      for (const auto& c : w.controls) {
        // The handles were found equal, so this lookup finds an existing entry and does not create
        // one.
        const ControlSeen& was = before->second.controls[c.handle];
        if (was.revision == c.revision) {
          // The new record starts empty, so the range must be carried over even for an unchanged
          // control. Otherwise the next delta would take the page to have no lines, and Full would
          // send none.
          now.controls[c.handle].sentFrom = was.sentFrom;
          now.controls[c.handle].sentTo = was.sentTo;
          continue;
        }
        json cj = ControlFields(c);
        // Controls of different windows share one array in the message, so each has to name its
        // window.
        cj["w"] = w.handle;
        if (c.kind == ControlKind::kListBox) {
          ControlSeen& seen_now = now.controls[c.handle];
          // After a reset, or when the list has become shorter, the lines sent earlier can no
          // longer be matched to line numbers. "reset" tells the page so, and a new range replaces
          // the old record.
          if (was.linesReset != c.linesReset || was.lineCount > c.lines.size()) {
            cj["reset"] = true;
            PutLines(cj, c, sendAround(c));
          } else {
            // The page keeps what it was sent; lines added since are new to it. A selection
            // that nears the end of what it has (a program's, or a letter's) brings its
            // neighbours, so that it is shown at once.
            const LineRange known{was.sentFrom, std::min(was.sentTo, was.lineCount)};
            // Suppose {0, 300} of 1000 lines is known. Selection 240 needs {190, 291}, which is
            // covered, so only the count goes out. Selection 260 needs {210, 311}, so {110, 411}
            // is sent and becomes the known range. Without a selection the first 100 lines must be
            // covered, so a short list that grows from 20 to 30 lines is sent again.
            if (known.Covers(AroundSelection(c, kListNear))) {
              cj["count"] = c.lines.size();
              seen_now.sentFrom = known.from;
              seen_now.sentTo = known.to;
            } else {
              PutLines(cj, c, sendAround(c));
            }
          }
        }
        controls.push_back(std::move(cj));
      }
    }
    seen.emplace(w.handle, std::move(now));
  }
  // Only now may the old record go, since `before` and `was` pointed into it during the loop.
  windows_ = std::move(seen);
  if (!fresh.empty())
    d["windows"] = std::move(fresh);
  if (!headers.empty())
    d["headers"] = std::move(headers);
  if (!controls.empty())
    d["controls"] = std::move(controls);

  json pictures = json::object();
  std::vector<Handle> now_pictures = PicturesOf(model);
  for (Handle h : now_pictures) {
    // An image is sent when its handle first appears among the shown pictures. One that disappears
    // and comes back is sent again, because bitmaps_ holds just the current ones.
    if (std::find(bitmaps_.begin(), bitmaps_.end(), h) == bitmaps_.end()) {
      pictures[std::to_string(h)] = BitmapJson(*model.bitmap(h));
    }
  }
  bitmaps_ = std::move(now_pictures);
  if (!pictures.empty())
    d["bitmaps"] = std::move(pictures);

  const auto& file = model.fileDialog();
  // The first test notices opening and closing, the second a change inside a dialog that stays
  // open.
  if (file.has_value() != fileOpen_ || (file && file->revision != fileRevision_)) {
    d["file"] = FileDialogJson(file);
    fileOpen_ = file.has_value();
    fileRevision_ = file ? file->revision : 0;
  }
  if (model.focus() != focus_) {
    focus_ = model.focus();
  }
  // Unlike the title or the order, the focus goes with every delta, changed or not.
  d["focus"] = focus_;
  return Dump(d);
}

// Being const, it leaves the record of the deltas alone, so a page that connects does not alter
// what the others are sent next.
std::string ModelPublisher::Full(const Model& model) const {
  json windows = json::array();
  for (const auto& w : model.windows()) {
    // What the deltas that follow take the page to have.
    const auto seen = windows_.find(w.handle);
    windows.push_back(WindowJson(w, [&](const Control& c) {
      // Lines sent around the current selection could differ from the recorded range, and the next
      // delta would then leave out lines this page never got. So the recorded range is used where
      // there is one.
      if (seen != windows_.end()) {
        const auto s = seen->second.controls.find(c.handle);
        if (s != seen->second.controls.end())
          return LineRange{s->second.sentFrom, s->second.sentTo};
      }
      // For a window or control that no delta has recorded yet.
      return AroundSelection(c, kListAround);
    }));
  }
  json pictures = json::object();
  for (Handle h : PicturesOf(model))
    pictures[std::to_string(h)] = BitmapJson(*model.bitmap(h));
  json f = {{"t", "full"},
            {"rev", model.revision()},
            {"title", Cp437ToUtf8(model.appTitle())},
            {"windows", std::move(windows)},
            {"bitmaps", std::move(pictures)},
            {"file", FileDialogJson(model.fileDialog())},
            {"focus", model.focus()}};
  return Dump(f);
}

std::optional<std::string> LinesMessage(const Model& model, Handle window, int id, std::size_t from,
                                        std::size_t to) {
  const Window* w = model.window(window);
  const Control* c = w != nullptr ? Model::FindControl(*w, id) : nullptr;
  // The window may have closed, or the id may belong to another kind of control, between the
  // page's request and this call.
  if (c == nullptr || c->kind != ControlKind::kListBox)
    return std::nullopt;
  // A start beyond the end is moved to the end: 1200 to 1300 of a list of 1000 lines gives no
  // lines, "from" 1000 and "count" 1000.
  from = std::min(from, c->lines.size());
  json j = {{"t", "lines"}, {"rev", model.revision()}, {"w", window}, {"h", c->handle}};
  PutLines(j, *c, {from, std::min(to, c->lines.size())});
  return Dump(j);
}

std::string EndMessage(int status) {
  return Dump({{"t", "end"}, {"status", status}});
}

std::string OpenDocumentMessage(std::string_view path) {
  // The path goes in unconverted, unlike the model's strings, so it is taken as UTF-8.
  return Dump({{"t", "open"}, {"path", path}});
}

std::string AnswerMessage(std::uint32_t seq) {
  return Dump({{"t", "ack"}, {"seq", seq}});
}

namespace {

// Both bounds are included. The callers cast `out` to narrower types and rely on this check for
// the value to fit. On failure `out` is left as it was and `why` names the field.
bool IntField(const json& j, const char* name, long min, long max, long& out, std::string& why) {
  auto it = j.find(name);
  // A number written as 3.0 is a floating-point value to the parser and is refused as well.
  if (it == j.end() || !it->is_number_integer()) {
    why = std::string("\"") + name + "\" is missing or not a whole number";
    return false;
  }
  const long v = it->get<long>();
  if (v < min || v > max) {
    why = std::string("\"") + name + "\" is out of range";
    return false;
  }
  out = v;
  return true;
}

bool TextField(const json& j, std::string& out, std::string& why) {
  auto it = j.find("text");
  if (it == j.end() || !it->is_string()) {
    why = "\"text\" is missing or not a string";
    return false;
  }
  // From here on the text is in code page 437, one byte a character, so lengths measured later
  // count characters.
  out = Utf8ToCp437(it->get_ref<const std::string&>());
  return true;
}

constexpr long kHandleMax = std::numeric_limits<Handle>::max();
// Lines of a list: the model holds as many as the program adds (an import's unreadable lines
// may be many more than 32,767).
constexpr long kLineMax = std::numeric_limits<std::int32_t>::max();
// Positions in an edit: no text of the model is longer than a page message.
constexpr long kPositionMax = static_cast<long>(kMaxPageMessage);

// "sel": [anchor, caret] may be left out.
bool SelectionField(const json& j, Input& in, std::string& why) {
  auto it = j.find("sel");
  // Without "sel" the anchor and caret of the input keep their defaults.
  if (it == j.end())
    return true;
  // The order of the tests matters: the elements may be looked at only once it is known to be an
  // array of two.
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
      !(*it)[1].is_number_integer()) {
    why = "\"sel\" is not two whole numbers";
    return false;
  }
  const long anchor = (*it)[0].get<long>(), caret = (*it)[1].get<long>();
  // Negative numbers must be stopped before the casts to an unsigned type below. The anchor may
  // lie behind the caret, and neither is compared with the length of the text here.
  if (anchor < 0 || caret < 0 || anchor > kPositionMax || caret > kPositionMax) {
    why = "\"sel\" is out of range";
    return false;
  }
  in.anchor = static_cast<std::size_t>(anchor);
  in.caret = static_cast<std::size_t>(caret);
  return true;
}

bool CaretKey(long key) {
  return key == kVkLeft || key == kVkRight || key == kVkHome || key == kVkEnd;
}

// The keys the page forwards: Tab, Enter, Esc, F1 to F10, the arrows on a radio button, and the
// caret keys of an edit typed ahead of the program's answer.
bool ForwardedKey(long key) {
  // The ranges rely on consecutive key codes: kVkF1 + 9 is F10, and kVkLeft to kVkDown takes in
  // all four arrows.
  return key == kVkTab || key == kVkReturn || key == kVkEscape ||
         (key >= kVkF1 && key <= kVkF1 + 9) || (key >= kVkLeft && key <= kVkDown) ||
         CaretKey(key) || key == kVkBack || key == kVkDelete;
}

// "shift" may be left out (not held); only Tab and the caret keys are sent with it, since Shift
// changes nothing else.
bool ShiftField(const json& j, long key, bool& out, std::string& why) {
  auto it = j.find("shift");
  if (it == j.end())
    return true;
  if (!it->is_boolean()) {
    why = "\"shift\" is not true or false";
    return false;
  }
  out = it->get<bool>();
  // Only a held Shift is restricted; "shift": false passes with any key.
  if (out && key != kVkTab && !CaretKey(key)) {
    why = "key " + std::to_string(key) + " is not forwarded with Shift";
    return false;
  }
  return true;
}

}  // namespace

// Checks the size, then the JSON, then "k", then the fields of that kind. The tests are chained
// with && so that the first one to fail stops the rest and its reason stays in `why`.
std::optional<PageMessage> ParsePageMessage(std::string_view text, std::string& why) {
  if (text.size() > kMaxPageMessage) {
    why = "message longer than " + std::to_string(kMaxPageMessage) + " bytes";
    return std::nullopt;
  }
  // With exceptions switched off, malformed text gives a discarded value, which is tested next.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  auto k = j.find("k");
  if (k == j.end() || !k->is_string()) {
    why = "no kind \"k\"";
    return std::nullopt;
  }
  const std::string& kind = k->get_ref<const std::string&>();
  PageMessage m;
  // Returns before "seq" is read, so a resync never carries a number.
  if (kind == "resync") {
    m.kind = PageMessage::Kind::kResync;
    return m;
  }
  Input& in = m.input;
  long w = 0, id = 0, index = 0, key = 0;
  auto window = [&] {
    if (!IntField(j, "w", 0, kHandleMax, w, why))
      return false;
    in.window = static_cast<Handle>(w);
    return true;
  };
  auto control = [&] {
    // Accepts a 16-bit id in signed or unsigned form. -1 and 65535 both pass and stay different
    // numbers in in.id.
    if (!window() || !IntField(j, "id", -32768, 65535, id, why))
      return false;
    in.id = static_cast<int>(id);
    return true;
  };
  auto line = [&] {
    // -1 stands for no line. A "select" may carry it; a "dblclick" refuses it below.
    if (!IntField(j, "index", -1, kLineMax, index, why))
      return false;
    in.index = static_cast<int>(index);
    return true;
  };
  bool ok = false;
  if (j.contains("seq")) {
    long seq = 0;
    // Counting starts at 1 because 0 in PageMessage means that no number was given; an explicit 0
    // is refused.
    if (!IntField(j, "seq", 1, std::numeric_limits<std::int32_t>::max(), seq, why))
      return std::nullopt;
    m.seq = static_cast<std::uint32_t>(seq);
  }
  if (kind == "lines") {
    // A read: never numbered, since nothing waits for its answer but the list.
    m.kind = PageMessage::Kind::kLines;
    m.seq = 0;
    long from = 0, to = 0;
    // "from" must be read before "to", whose bounds depend on it: from 400, "to" may be 400 to
    // 1400.
    ok = control() && IntField(j, "from", 0, kLineMax, from, why) &&
         IntField(j, "to", from, from + kListAskMost, to, why);
    m.from = static_cast<std::size_t>(from);
    m.to = static_cast<std::size_t>(to);
  } else if (kind == "type") {
    in.kind = Input::Kind::kType;
    ok = control() && TextField(j, in.text, why) && SelectionField(j, in, why);
  } else if (kind == "chars") {
    in.kind = Input::Kind::kChars;
    ok = window() && TextField(j, in.text, why);
    // Typed characters must not be empty, whereas "type" accepts an empty text.
    if (ok && in.text.empty()) {
      why = "\"text\" is empty";
      ok = false;
    }
  } else if (kind == "akey") {
    in.kind = Input::Kind::kAccessKey;
    ok = window() && TextField(j, in.text, why);
    // Measured after the conversion, so a letter such as é, two bytes in UTF-8, counts as one.
    if (ok && in.text.size() != 1) {
      why = "an access key is one character";
      ok = false;
    }
  } else if (kind == "click") {
    in.kind = Input::Kind::kClick;
    ok = control();
  } else if (kind == "focus") {
    in.kind = Input::Kind::kFocus;
    ok = control();
  } else if (kind == "select") {
    in.kind = Input::Kind::kSelect;
    ok = control() && line();
  } else if (kind == "dblclick") {
    in.kind = Input::Kind::kDoubleClick;
    ok = control() && line();
    if (ok && in.index < 0) {
      why = "a double click needs a line";
      ok = false;
    }
  } else if (kind == "menu") {
    in.kind = Input::Kind::kMenu;
    ok = control();
  } else if (kind == "close") {
    in.kind = Input::Kind::kClose;
    ok = window();
  } else if (kind == "key") {
    in.kind = Input::Kind::kKey;
    ok = window() && IntField(j, "key", 0, 255, key, why);
    if (ok && !ForwardedKey(key)) {
      why = "key " + std::to_string(key) + " is not one the page forwards";
      ok = false;
    }
    // Asked only if the key itself was accepted, so that an earlier reason is not overwritten.
    ok = ok && ShiftField(j, key, in.shift, why);
    in.key = static_cast<std::int16_t>(key);
  } else if (kind == "fopen") {
    in.kind = Input::Kind::kFileOpen;
    ok = TextField(j, in.text, why);
  } else if (kind == "fname") {
    in.kind = Input::Kind::kFileName;
    ok = TextField(j, in.text, why);
  } else if (kind == "fchoose") {
    in.kind = Input::Kind::kFileChoose;
    ok = TextField(j, in.text, why);
  } else if (kind == "fcancel") {
    in.kind = Input::Kind::kFileCancel;
    ok = true;
  } else {
    // At most 24 bytes of the unknown kind are repeated, quoted and escaped to ASCII. The cut may
    // fall inside a UTF-8 character, and the replace handler keeps that from throwing.
    why = "unknown kind " +
          json(kind.substr(0, 24)).dump(-1, ' ', true, json::error_handler_t::replace);
  }
  if (!ok)
    return std::nullopt;
  return m;
}

}  // namespace rf::gui::web
