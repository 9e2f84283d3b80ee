// The messages of the web display: the page's inputs parsed and checked from one table, and the
// model sent whole once and then as changes, a list's count with the lines around its selection,
// and the lines the page asks for.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "gui/resources/resource.h"
#include "gui/web/protocol.h"

namespace rf::gui::web {
namespace {

using nlohmann::json;
using K = Input::Kind;

// One accepted message and the input it must become. Fields that a kind of message does not carry
// are expected as 0 or empty, which also shows that the parser leaves nothing behind in them.
struct Good {
  const char* message;
  K kind;
  int window, id, index, key;
  std::string text;  // CP437
  bool shift = false;
};

// The texts are split after "\xe1" because a hex escape takes in all hex digits that follow, and
// the "e" would become part of it. A character that CP437 lacks, such as the euro sign, turns into
// "?". An index of -1 is allowed for a selection, though not for a double click.
const Good kGood[] = {
    {R"({"k":"type","w":7,"id":101,"text":"Größe ÄÖÜ"})", K::kType, 7, 101, 0, 0,
     "Gr\x94\xe1"
     "e \x8e\x99\x9a"},
    {R"({"k":"type","w":7,"id":101,"text":"€"})", K::kType, 7, 101, 0, 0, "?"},
    {R"({"k":"click","w":7,"id":1})", K::kClick, 7, 1, 0, 0, ""},
    {R"({"k":"focus","w":7,"id":130})", K::kFocus, 7, 130, 0, 0, ""},
    {R"({"k":"select","w":7,"id":130,"index":-1})", K::kSelect, 7, 130, -1, 0, ""},
    {R"({"k":"dblclick","w":7,"id":130,"index":32766})", K::kDoubleClick, 7, 130, 32766, 0, ""},
    {R"({"k":"menu","w":3,"id":21})", K::kMenu, 3, 21, 0, 0, ""},
    {R"({"k":"close","w":3})", K::kClose, 3, 0, 0, 0, ""},
    {R"({"k":"key","w":3,"key":116})", K::kKey, 3, 0, 0, 116, ""},
    {R"({"k":"key","w":3,"key":27})", K::kKey, 3, 0, 0, 27, ""},
    {R"({"k":"key","w":3,"key":9,"shift":true})", K::kKey, 3, 0, 0, 9, "", true},
    {R"({"k":"key","w":3,"key":9,"shift":false})", K::kKey, 3, 0, 0, 9, ""},
    {R"({"k":"key","w":3,"key":37})", K::kKey, 3, 0, 0, 37, ""},
    {R"({"k":"key","w":3,"key":40})", K::kKey, 3, 0, 0, 40, ""},
    {R"({"k":"key","w":3,"key":36,"shift":true})", K::kKey, 3, 0, 0, 36, "", true},
    {R"({"k":"key","w":3,"key":8})", K::kKey, 3, 0, 0, 8, ""},
    {R"({"k":"chars","w":3,"text":"12,5 ä"})", K::kChars, 3, 0, 0, 0, "12,5 \x84"},
    {R"({"k":"akey","w":3,"text":"w"})", K::kAccessKey, 3, 0, 0, 0, "w"},
    {R"({"k":"fopen","text":".."})", K::kFileOpen, 0, 0, 0, 0, ".."},
    {R"({"k":"fname","text":"neu.db"})", K::kFileName, 0, 0, 0, 0, "neu.db"},
    {R"({"k":"fchoose","text":""})", K::kFileChoose, 0, 0, 0, 0, ""},
    {R"({"k":"fcancel"})", K::kFileCancel, 0, 0, 0, 0, ""},
};

TEST(WebProtocol, PageInputsBecomeModelInputs) {
  for (const Good& g : kGood) {
    SCOPED_TRACE(g.message);
    std::string why;
    const auto m = ParsePageMessage(g.message, why);
    // The reason is printed on failure, and the ASSERT keeps the checks below from reading an
    // empty optional.
    ASSERT_TRUE(m.has_value()) << why;
    EXPECT_EQ(m->kind, PageMessage::Kind::kInput);
    EXPECT_EQ(m->input.kind, g.kind);
    EXPECT_EQ(m->input.window, g.window);
    EXPECT_EQ(m->input.id, g.id);
    EXPECT_EQ(m->input.index, g.index);
    EXPECT_EQ(m->input.key, g.key);
    EXPECT_EQ(m->input.text, g.text);
    EXPECT_EQ(m->input.shift, g.shift);
  }
}

// The message is a std::string because one row is built by its length and not written out.
struct Bad {
  std::string message;
  const char* why;
};

// The reasons are compared word for word, so a reworded one must be changed here too. The row of
// 65537 spaces shows that the length is checked before the JSON, or its reason would be "not a
// JSON object" as for the empty message. The index 2147483648 is one more than a 32-bit int holds.
const Bad kBad[] = {
    {"", "not a JSON object"},
    {"[1,2]", "not a JSON object"},
    {"{\"k\":\"click\",\"w\":7,\"id\":1", "not a JSON object"},
    {R"({"w":7})", "no kind \"k\""},
    {R"({"k":5})", "no kind \"k\""},
    {R"({"k":"explode"})", "unknown kind \"explode\""},
    {R"({"k":"click","w":7})", "\"id\" is missing or not a whole number"},
    {R"({"k":"click","w":7,"id":"1"})", "\"id\" is missing or not a whole number"},
    {R"({"k":"click","w":7,"id":1.5})", "\"id\" is missing or not a whole number"},
    {R"({"k":"click","w":70000,"id":1})", "\"w\" is out of range"},
    {R"({"k":"click","w":-1,"id":1})", "\"w\" is out of range"},
    {R"({"k":"type","w":7,"id":101})", "\"text\" is missing or not a string"},
    {R"({"k":"type","w":7,"id":101,"text":5})", "\"text\" is missing or not a string"},
    {R"({"k":"select","w":7,"id":130,"index":2147483648})", "\"index\" is out of range"},
    {R"({"k":"dblclick","w":7,"id":130,"index":-1})", "a double click needs a line"},
    {R"({"k":"key","w":3,"key":65})", "key 65 is not one the page forwards"},
    {R"({"k":"key","w":3,"key":123})", "key 123 is not one the page forwards"},
    {R"({"k":"key","w":3,"key":45})", "key 45 is not one the page forwards"},
    {R"({"k":"key","w":3,"key":8,"shift":true})", "key 8 is not forwarded with Shift"},
    {R"({"k":"chars","w":3,"text":""})", "\"text\" is empty"},
    {R"({"k":"akey","w":3,"text":"wx"})", "an access key is one character"},
    {R"({"k":"type","w":7,"id":101,"text":"a","sel":[1]})", "\"sel\" is not two whole numbers"},
    {R"({"k":"type","w":7,"id":101,"text":"a","sel":[-1,0]})", "\"sel\" is out of range"},
    {R"({"k":"click","w":7,"id":1,"seq":0})", "\"seq\" is out of range"},
    {R"({"k":"click","w":7,"id":1,"seq":"1"})", "\"seq\" is missing or not a whole number"},
    {R"({"k":"key","w":3,"key":41})", "key 41 is not one the page forwards"},
    {R"({"k":"key","w":3,"key":9,"shift":1})", "\"shift\" is not true or false"},
    {R"({"k":"key","w":3,"key":115,"shift":true})", "key 115 is not forwarded with Shift"},
    {std::string(kMaxPageMessage + 1, ' '), "message longer than 65536 bytes"},
    {R"({"k":"lines","w":7,"id":101,"from":10})", "\"to\" is missing or not a whole number"},
    {R"({"k":"lines","w":7,"id":101,"from":-1,"to":5})", "\"from\" is out of range"},
    {R"({"k":"lines","w":7,"id":101,"from":10,"to":9})", "\"to\" is out of range"},
    {R"({"k":"lines","w":7,"id":101,"from":0,"to":1001})", "\"to\" is out of range"},
    {R"({"k":"lines","w":7,"from":0,"to":5})", "\"id\" is missing or not a whole number"},
};

TEST(WebProtocol, MalformedMessagesAreRefusedWithAReason) {
  for (const Bad& b : kBad) {
    // Cut to 60 characters so that the overlong row does not fill the test's output.
    SCOPED_TRACE(b.message.substr(0, 60));
    std::string why;
    EXPECT_FALSE(ParsePageMessage(b.message, why).has_value());
    EXPECT_EQ(why, b.why);
  }
}

TEST(WebProtocol, AnInputCarriesItsNumberAndAnEditItsSelection) {
  std::string why;
  // "sel" is the anchor and then the caret, and it may run backwards: [3,1] is a selection made
  // from 3 back to 1.
  const auto m =
      ParsePageMessage(R"({"k":"type","w":7,"id":101,"text":"abc","sel":[3,1],"seq":42})", why);
  ASSERT_TRUE(m.has_value()) << why;
  EXPECT_EQ(m->seq, 42u);
  EXPECT_EQ(m->input.anchor, 3u);
  EXPECT_EQ(m->input.caret, 1u);
  const auto plain = ParsePageMessage(R"({"k":"click","w":7,"id":1})", why);
  ASSERT_TRUE(plain.has_value()) << why;
  // 0 stands for an input without a number, which is why a message that gives "seq" as 0 is
  // refused in the table above.
  EXPECT_EQ(plain->seq, 0u);
  // The caret is optional, so a missing selection differs from a caret at position 0.
  EXPECT_FALSE(plain->input.caret.has_value());
}

// A request for lines is a read, not an input: it is never numbered, so nothing waits for it.
TEST(WebProtocol, ThePageAsksForLinesOfAList) {
  std::string why;
  // The message does carry a "seq" of 9, and the check at the end wants it ignored.
  const auto m =
      ParsePageMessage(R"({"k":"lines","w":7,"id":101,"from":29800,"to":30200,"seq":9})", why);
  ASSERT_TRUE(m.has_value()) << why;
  EXPECT_EQ(m->kind, PageMessage::Kind::kLines);
  EXPECT_EQ(m->input.window, 7);
  EXPECT_EQ(m->input.id, 101);
  EXPECT_EQ(m->from, 29800u);
  EXPECT_EQ(m->to, 30200u);
  EXPECT_EQ(m->seq, 0u);
}

TEST(WebProtocol, ThePageCanAskForTheWholeModelAgain) {
  std::string why;
  const auto m = ParsePageMessage(R"({"k":"resync"})", why);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->kind, PageMessage::Kind::kResync);
}

// Parsed on the first call and kept until the process ends, so the dialog handed to a model
// outlives that model. The control numbers 101, 102 and 1 are the ids the tests look for in the
// messages.
const rc::ResourceFile& Resources() {
  static const rc::ResourceFile file = rc::ParseResources(
      "LISTE DIALOG 10, 10, 200, 100\n"
      "CAPTION \"Größen\"\n"
      "BEGIN\n"
      "  LISTBOX 101, 8, 8, 180, 60\n"
      "  EDITTEXT 102, 8, 70, 100, 12\n"
      "  DEFPUSHBUTTON \"OK\", 1, 120, 80, 40, 14\n"
      "END\n",
      "LISTE.RC");
  return file;
}

// A model with the application window and one dialog. The handles are the model's own and differ
// in role from the resource ids: model calls take the handles, while ControlIn searches by id.
struct Fixture {
  Model model;
  Handle dialog = 0, list = 0, edit = 0;
  Fixture() {
    model.CreateAppWindow("Rillenfix für Windows");
    dialog =
        model.AddResourceWindow(WindowKind::kDialog, "LISTE", Resources().Dialog("LISTE"), nullptr);
    // The result is dereferenced unchecked, so the dialog in Resources() must keep controls 101
    // and 102.
    list = Model::FindControl(*model.window(dialog), 101)->handle;
    edit = Model::FindControl(*model.window(dialog), 102)->handle;
  }
};

// Finds a control by its resource id, first among the changed controls at the top of a delta, then
// inside the windows that a full model or a newly opened window brings. The pointer leads into the
// message, which must outlive it. If two windows come from the same dialog, the first match wins.
// The result is null where the message leaves the control out.
const json* ControlIn(const json& message, int id) {
  if (message.contains("controls")) {
    for (const auto& c : message["controls"]) {
      if (c["id"] == id)
        return &c;
    }
  }
  if (message.contains("windows")) {
    for (const auto& w : message["windows"]) {
      for (const auto& c : w["controls"]) {
        if (c["id"] == id)
          return &c;
      }
    }
  }
  return nullptr;
}

TEST(WebProtocol, FullModelCarriesWindowsControlsAndUnicodeTexts) {
  Fixture f;
  f.model.ListAdd(f.list,
                  "\x8e"
                  "rger");
  ModelPublisher p;
  // The result is dropped; the call only brings the publisher up to the model's present state
  // before the whole model is asked for.
  p.Delta(f.model);
  const json full = json::parse(p.Full(f.model));
  EXPECT_EQ(full["t"], "full");
  EXPECT_EQ(full["rev"], f.model.revision());
  // The application window was created too, but it is not counted among the windows; only the
  // dialog is.
  ASSERT_EQ(full["windows"].size(), 1u);
  const json& w = full["windows"][0];
  EXPECT_EQ(w["res"], "LISTE");
  EXPECT_EQ(w["kind"], "dialog");
  EXPECT_EQ(w["caption"], "Größen");
  EXPECT_EQ(w["rect"], json::array({10, 10, 200, 100}));
  const json* list = ControlIn(full, 101);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ((*list)["kind"], "list");
  EXPECT_EQ((*list)["lines"], json::array({"Ärger"}));
  const json* ok = ControlIn(full, 1);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ((*ok)["def"], true);
  EXPECT_EQ(full["focus"], f.model.focus());
}

TEST(WebProtocol, NothingChangedSendsNothing) {
  Fixture f;
  ModelPublisher p;
  // A new publisher has sent nothing yet, so its first delta has content even though the model was
  // not touched after the fixture was built.
  ASSERT_TRUE(p.Delta(f.model).has_value());
  EXPECT_FALSE(p.Delta(f.model).has_value());
}

// Adds the lines from `from` up to, but not including, `to`. Each text holds the line's own index,
// so a test can tell from the text whether a line sits in the right place.
void Fill(Fixture& f, int from, int to) {
  for (int i = from; i < to; ++i)
    f.model.ListAdd(f.list, "Zeile " + std::to_string(i));
}

// The page shows a few dozen lines of a list: it gets the count and those near the top, never
// 32,767 lines in one message.
TEST(WebProtocol, FillingAListSendsItsCountAndTheLinesAtItsTop) {
  Fixture f;
  ModelPublisher p;
  // One line is published first, so that the next delta shows a known list growing and not a new
  // window with a full list.
  Fill(f, 0, 1);
  p.Delta(f.model);
  Fill(f, 1, 32767);
  const auto text = p.Delta(f.model);
  ASSERT_TRUE(text.has_value());
  // The limit guards against sending the list whole: 32,767 lines of at least 7 characters would
  // need well over 200 KiB.
  EXPECT_LT(text->size(), 32u * 1024);
  const json d = json::parse(*text);
  EXPECT_EQ(d["t"], "delta");
  const json* list = ControlIn(d, 101);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ((*list)["count"], 32767);
  EXPECT_FALSE(list->contains("reset"));
  EXPECT_EQ((*list)["from"], 0);
  // With the selection untouched, the lines start at the top and number twice kListAround, however
  // long the list has grown.
  ASSERT_EQ((*list)["lines"].size(), 2 * kListAround);
  EXPECT_EQ((*list)["lines"][1], "Zeile 1");
  EXPECT_EQ(ControlIn(d, 102), nullptr);  // unchanged controls stay out
}

// A selection the program sets far down comes with its neighbours, so the page shows it at
// once; a step within what the page has brings none, a step near its end the next ones.
TEST(WebProtocol, ASelectionComesWithTheLinesAroundItWhereThePageLacksThem) {
  Fixture f;
  ModelPublisher p;
  Fill(f, 0, 32767);
  p.Delta(f.model);
  struct Step {
    int select;
    bool lines;
  };
  // The steps build on one another, so their order matters. 29999 is far from the top lines the
  // page has and brings new ones; 30000 lies within them. At kListAround - kListNear lines past
  // 29999 there are still kListNear lines left below the selection, so nothing is sent; one line
  // further there are too few, and the next ones come. The last two steps test both ends of the
  // list.
  const Step steps[] = {{29999, true},
                        {30000, false},
                        {29999 + static_cast<int>(kListAround - kListNear), false},
                        {29999 + static_cast<int>(kListAround - kListNear) + 1, true},
                        {0, true},
                        {32766, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.select);
    f.model.ListSetSel(f.list, s.select, 1);
    const json d = json::parse(*p.Delta(f.model));
    const json* list = ControlIn(d, 101);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)["count"], 32767);
    EXPECT_EQ((*list)["sel"], s.select);
    // An ASSERT, since the lines are read below when the step expects them.
    ASSERT_EQ(list->contains("lines"), s.lines);
    if (!s.lines)
      continue;
    const int from = (*list)["from"];
    const auto& lines = (*list)["lines"];
    const int near = static_cast<int>(kListNear);
    // At least kListNear lines must come on both sides of the selection, cut off at the ends of
    // the list: for a selection of 0 the lines must start at 0, and for 32766 they must reach
    // 32767, the count.
    EXPECT_LE(from, std::max(0, s.select - near));
    ASSERT_GE(from + static_cast<int>(lines.size()), std::min(32767, s.select + near + 1));
    // The array starts at `from`, so a line's place in it is its index less `from`. The ASSERT
    // above makes sure that this place exists.
    EXPECT_EQ(lines[s.select - from], "Zeile " + std::to_string(s.select));
    // A page that connects now gets what the deltas that follow take it to have.
    const json full = json::parse(p.Full(f.model));
    EXPECT_EQ((*ControlIn(full, 101))["from"], from);
    EXPECT_EQ((*ControlIn(full, 101))["lines"], lines);
  }
}

TEST(WebProtocol, LinesAreAnsweredFromTheModelAtItsRevision) {
  Fixture f;
  Fill(f, 0, 32767);
  // The range goes past the end and is cut there: 32767 - 32700 leaves 67 lines, the last of them
  // at place 66 with the text "Zeile 32766". The call takes no publisher, so answering does not
  // alter what later deltas assume the page to have.
  const json m = json::parse(*LinesMessage(f.model, f.dialog, 101, 32700, 33000));
  EXPECT_EQ(m["t"], "lines");
  EXPECT_EQ(m["rev"], f.model.revision());
  EXPECT_EQ(m["w"], f.dialog);
  EXPECT_EQ(m["h"], f.list);
  EXPECT_EQ(m["count"], 32767);
  EXPECT_EQ(m["from"], 32700);
  ASSERT_EQ(m["lines"].size(), 67u);
  EXPECT_EQ(m["lines"][66], "Zeile 32766");
  // No answer is made for a control that is not a list, nor for an id the dialog lacks or a window
  // the model does not know.
  EXPECT_FALSE(LinesMessage(f.model, f.dialog, 102, 0, 10).has_value());  // an edit
  EXPECT_FALSE(LinesMessage(f.model, f.dialog, 103, 0, 10).has_value());
  EXPECT_FALSE(LinesMessage(f.model, 999, 101, 0, 10).has_value());
}

TEST(WebProtocol, AResetListIsSentWhole) {
  Fixture f;
  ModelPublisher p;
  f.model.ListAdd(f.list, "alt 1");
  f.model.ListAdd(f.list, "alt 2");
  // The old lines must be published first, or the page would have nothing that a reset could
  // replace.
  p.Delta(f.model);
  f.model.ListReset(f.list);
  f.model.ListAdd(f.list, "neu 1");
  f.model.ListAdd(f.list, "neu 2");
  const json d = json::parse(*p.Delta(f.model));
  const json* list = ControlIn(d, 101);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ((*list)["lines"], json::array({"neu 1", "neu 2"}));
  EXPECT_FALSE(list->contains("add"));
  // The list has two lines before and after, so the count alone would not tell the page that its
  // lines are out of date.
  EXPECT_EQ((*list)["reset"], true);
}

TEST(WebProtocol, DeltasChainByRevision) {
  Fixture f;
  ModelPublisher p;
  const json first = json::parse(*p.Delta(f.model));
  f.model.SetText(f.edit,
                  "Gr\x94\xe1"
                  "e");
  const json second = json::parse(*p.Delta(f.model));
  // A delta names the revision it builds on, which must be the one the message before it ended at;
  // otherwise a page could not tell that it had missed one.
  EXPECT_EQ(second["base"], first["rev"]);
  EXPECT_EQ(second["rev"], f.model.revision());
  const json* edit = ControlIn(second, 102);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ((*edit)["text"], "Größe");
  EXPECT_EQ((*edit)["w"], f.dialog);
  // The selection counts characters and not bytes of UTF-8: "Größe" has 5 characters, but 7 bytes
  // as it is sent.
  EXPECT_EQ((*edit)["sel"], json::array({0, 5})) << "an empty edit's caret selected it whole";
  // The limit changes without the text, and this alone must be enough to bring the control into a
  // delta.
  f.model.LimitText(f.edit, 30);
  const json third = json::parse(*p.Delta(f.model));
  EXPECT_EQ((*ControlIn(third, 102))["lim"], 30);
}

TEST(WebProtocol, ANewWindowAndAClosedOneChangeTheOrder) {
  Fixture f;
  ModelPublisher p;
  p.Delta(f.model);
  // The same dialog is opened a second time, so both windows hold the same control ids and only
  // their handles tell them apart.
  const Handle second =
      f.model.AddResourceWindow(WindowKind::kDialog, "LISTE", Resources().Dialog("LISTE"), nullptr);
  const json opened = json::parse(*p.Delta(f.model));
  // The window that was already open is not sent again; the order lists the handles, with the
  // newest last.
  ASSERT_EQ(opened["windows"].size(), 1u);
  EXPECT_EQ(opened["windows"][0]["h"], second);
  EXPECT_EQ(opened["order"].back(), second);
  f.model.DestroyWindow(second);
  const json closed = json::parse(*p.Delta(f.model));
  EXPECT_EQ(closed["order"].back(), f.dialog);
  // A closed window is reported only by its handle missing from the order.
  EXPECT_FALSE(closed.contains("windows"));
}

TEST(WebProtocol, APictureDrawnIntoAWindowIsSentOnceAsItsBmpFile) {
  Model model;
  model.CreateAppWindow("Rillenfix");
  // Five bytes are too few for a BMP header, so the width and height checked below can only come
  // from the arguments. In base64 the first three bytes give "Qk0B", and the other two give "Av8="
  // with one sign of padding.
  const Handle picture = model.AddBitmap(2, 1, std::string("BM\x01\x02\xff", 5));
  const Handle child = model.AddChildWindow(0, "", {5, 5, 2, 1});
  model.DrawPicture(child, picture, {5, 5, 2, 1});
  ModelPublisher p;
  const json first = json::parse(*p.Delta(model));
  ASSERT_TRUE(first.contains("bitmaps"));
  // Pictures are keyed by handle, written as text because the keys of a JSON object are strings.
  const json& b = first["bitmaps"][std::to_string(picture)];
  EXPECT_EQ(b["src"], "data:image/bmp;base64,Qk0BAv8=");
  EXPECT_EQ(b["w"], 2);
  EXPECT_EQ(b["h"], 1);
  // The whole model must bring the picture again although a delta has sent it, since a page that
  // connects later did not get that delta.
  const json full = json::parse(p.Full(model));
  EXPECT_EQ(full["bitmaps"][std::to_string(picture)]["src"], b["src"]);
  EXPECT_EQ(full["windows"][0]["pic"], picture);
  // Changing the title makes sure that there is a delta at all, so the missing "bitmaps" shows
  // that the picture was held back and not that nothing was sent.
  model.SetAppTitle("Rillenfix - [NEU.DB]");
  const json second = json::parse(*p.Delta(model));
  EXPECT_FALSE(second.contains("bitmaps"));
  EXPECT_EQ(second["title"], "Rillenfix - [NEU.DB]");
}

TEST(WebProtocol, TheEndSaysTheStatus) {
  const json e = json::parse(EndMessage(3));
  EXPECT_EQ(e["t"], "end");
  EXPECT_EQ(e["status"], 3);
}

}  // namespace
}  // namespace rf::gui::web
