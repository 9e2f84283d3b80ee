// The resource files the programs ship: every dialog holds exactly the controls its feature
// fetches, each of the kind the feature treats it as, wide enough for the text it reads, and
// laid out so that nothing hides another control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/carrier.h"
#include "common/cp437.h"
#include "exchange/ids/exportieren.h"
#include "exchange/ids/importieren.h"
#include "gui/resources/resource.h"
#include "printing/ids/drplattenauswahl.h"
#include "printing/ids/druckerauswahl.h"
#include "printing/ids/listfunk.h"
#include "records/ids/aendernmusikart.h"
#include "records/ids/auswahlmusikart.h"
#include "records/ids/eingabemusikart.h"
#include "records/ids/einzeltitelaendern.h"
#include "records/ids/plattenaendern.h"
#include "records/ids/platteneingabe.h"
#include "records/ids/platteneingabe2.h"
#include "records/ids/suchenmusikart.h"
#include "rfwin/ids/hauptmenue.h"
#include "search/ids/einzeltitelausgabe.h"
#include "search/ids/plattenausgabe.h"
#include "search/ids/plattenauswahl.h"
#include "search/ids/plattensuchen.h"
#include "shell/ids/endejn.h"
#include "shell/ids/fehler.h"
#include "shell/ids/hilfe.h"
#include "shell/ids/hilfeauswahl.h"
#include "shell/ids/jn.h"
#include "shell/ids/message1.h"
#include "shell/ids/message2.h"
#include "shell/ids/message3.h"

namespace rf::gui::rc {
namespace {

// The files come from the source tree, so these tests check the resources as they are edited
// there. Each call loads the file anew.
ResourceFile Load(const std::string& name) {
  return LoadResources(std::string(RF_SOURCE_DIR) + "/resources/" + name);
}

// The part a control plays for its feature, which is not the same as its window class: an EDIT is
// kText or kEdit depending on its read-only style. KindOf derives the kind from a loaded control.
// PrintTo uses the values as indexes, so a new kind needs its name there at the same position.
enum class Kind {
  kText,   // a static text, or a read-only edit that only shows a text
  kEdit,   // an edit the feature reads
  kRadio,  // a radio button
  kPush,   // a push button
  kList,   // a list box
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the kinds in a
// failed comparison by name instead of as raw bytes.
void PrintTo(Kind kind, std::ostream* out) {
  constexpr const char* kNames[] = {"text", "edit", "radio", "push", "list"};
  *out << kNames[static_cast<int>(kind)];
}

// One control a dialog must hold. With shown left at 0 only its presence and kind are checked, not
// its width.
struct Expected {
  int id;
  Kind kind;
  int shown = 0;  // characters that must show in full: an edit's text room, a list's line
};

// What one dialog of RFWIN.RC has to look like. The tests on controls, text widths and close boxes
// all read the same table of these.
struct DialogIds {
  std::string dialog;
  bool closeBox;  // the feature acts on the close box; without it the box is left out
  std::vector<Expected> controls;
};

// Both ends belong to the range, and a last below first gives an empty one. It fits only
// identifiers that follow each other without a gap; any other control has to be listed by itself.
std::vector<Expected> Range(int first, int last, Kind kind, int shown = 0) {
  std::vector<Expected> range;
  for (int id = first; id <= last; ++id) {
    range.push_back({id, kind, shown});
  }
  return range;
}

// Puts the parts of a dialog together in the order given. The order has no meaning for the tests,
// which look controls up by identifier.
std::vector<Expected> Join(std::initializer_list<std::vector<Expected>> parts) {
  std::vector<Expected> all;
  for (const std::vector<Expected>& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The controls shared by the masks for entering, changing and showing a carrier. The parameter
// edit is the kind of the text fields: kEdit where the feature reads them, kText in
// PLATTENAUSGABE, which only shows them. The genre list is a list box in all three. The room for
// the remarks is a parameter because the showing mask asks for a different one.
std::vector<Expected> MaskControls(const records::MaskIds& ids, Kind edit, int remarks_shown,
                                   int price_shown) {
  using enum Kind;
  std::vector<Expected> mask = {{ids.recordNumber, kText},
                                {ids.genreList, kList, records::kGenreRoom},
                                {ids.artist, edit, records::kArtistRoom},
                                {ids.title, edit, records::kTitleRoom},
                                {ids.year, edit, records::kYearRoom},
                                {ids.recording, edit, records::kRecordingRoom},
                                {ids.label, edit, records::kLabelRoom},
                                {ids.remarks, edit, remarks_shown},
                                {ids.price, edit, price_shown}};
  // Each medium has its own radio button. The list is walked rather than given as a range, as the
  // identifiers need not be consecutive: the entry mask has 101 to 106 and then 121.
  for (const int medium : ids.media)
    mask.push_back({medium, kRadio});
  return mask;
}

// Entering and changing the tracks use dialogs of the same make-up, with different identifiers.
// The track edits are numbered in a row from firstTrack, and the -1 is needed because Range
// includes its last identifier.
std::vector<Expected> TrackControls(const records::TrackIds& ids) {
  using enum Kind;
  return Join({{{ids.recordNumber, kText}, {ids.artist, kText}, {ids.title, kText}},
               Range(ids.firstTrack, ids.firstTrack + kTrackCount - 1, kEdit, records::kTrackRoom),
               {{ids.takeOver, kPush}, {ids.empty, kPush}, {ids.cancel, kPush}}});
}

// Push buttons get no shown value, so the width test passes over them.
std::vector<Expected> Pushes(std::initializer_list<int> ids) {
  std::vector<Expected> pushes;
  for (const int id : ids)
    pushes.push_back({id, Kind::kPush});
  return pushes;
}

// The identifiers the features fetch, from the headers they use, with the text rooms they read
// the edits with.
const std::vector<DialogIds>& FetchedIdentifiers() {
  using enum Kind;
  namespace r = records;
  namespace s = search;
  namespace sh = shell;
  // Built on the first call and shared by the tests afterwards. Each row gives the dialog name,
  // whether it has a close box, and its controls. A dialog added to RFWIN.RC needs a row here, or
  // the test on the controls reports it as fetched by no feature; likewise a control with an
  // identifier of its own has to be added to its row.
  static const std::vector<DialogIds> table = {
      {"ENDEJN", false, Pushes({sh::endejn::kYes, sh::endejn::kNo})},
      {"FEHLER", false, {{sh::fehler::kText, kText}, {sh::fehler::kOk, kPush}}},
      {"JN", false, {{sh::jn::kText, kText}, {sh::jn::kYes, kPush}, {sh::jn::kNo, kPush}}},
      {"MESSAGE1", false, {{sh::message1::kText, kText}, {sh::message1::kOk, kPush}}},
      {"MESSAGE2", false, {{sh::message2::kText, kText}, {sh::message2::kOk, kPush}}},
      {"MESSAGE3", false, {{sh::message3::kText, kText}, {sh::message3::kOk, kPush}}},
      {"HILFE", false, {{sh::hilfe::kText, kText}, {sh::hilfe::kOk, kPush}}},
      {"HILFEAUSWAHL", false,
       Join({{{sh::hilfeauswahl::kTopics, kList, sh::hilfeauswahl::kTopicRoom}},
             Pushes({sh::hilfeauswahl::kShow, sh::hilfeauswahl::kClose})})},
      {"PLATTENEINGABE", true,
       Join(
           {MaskControls(r::platteneingabe::kMask, kEdit, r::kRemarksRoom, r::kPriceShown),
            Pushes({r::platteneingabe::kSave, r::platteneingabe::kEmpty, r::platteneingabe::kCancel,
                    r::platteneingabe::kTracks, r::platteneingabe::kAddGenre})})},
      {"PLATTENEINGABE2", true, TrackControls(r::platteneingabe2::kTracks)},
      {"PLATTENAENDERN", true,
       Join({MaskControls(r::plattenaendern::kMask, kEdit, r::kRemarksRoom, r::kPriceShown),
             Pushes({r::plattenaendern::kSave, r::plattenaendern::kDelete,
                     r::plattenaendern::kCancel, r::plattenaendern::kTracks})})},
      {"EINZELTITELAENDERN", true, TrackControls(r::einzeltitelaendern::kTracks)},
      {"EINGABEMUSIKART", true,
       Join({{{r::eingabemusikart::kName, kEdit, r::kGenreNameRoom},
              {r::eingabemusikart::kList, kList, r::kGenreNameRoom}},
             Pushes({r::eingabemusikart::kAdd, r::eingabemusikart::kClose,
                     r::eingabemusikart::kHelp})})},
      {"SUCHENMUSIKART", true,
       Join({{{r::suchenmusikart::kText, kEdit, r::kGenreNameRoom}},
             Pushes({r::suchenmusikart::kSearch, r::suchenmusikart::kClose,
                     r::suchenmusikart::kHelp})})},
      {"AUSWAHLMUSIKART", true,
       Join({{{r::auswahlmusikart::kHits, kList, r::kGenreNameRoom},
              {r::auswahlmusikart::kSearchText, kText}},
             Pushes({r::auswahlmusikart::kTake, r::auswahlmusikart::kClose})})},
      {"AENDERNMUSIKART", true,
       Join({{{r::aendernmusikart::kName, kEdit, r::kGenreNameRoom}},
             Pushes({r::aendernmusikart::kChange, r::aendernmusikart::kDelete,
                     r::aendernmusikart::kClose})})},
      {"PLATTENSUCHEN", true,
       Join({Range(s::plattensuchen::kMedia[0], s::plattensuchen::kMedia[5], kRadio),
             {{s::plattensuchen::kMedia[6], kRadio},
              {s::plattensuchen::kNoMedium, kRadio},
              {s::plattensuchen::kArtist, kEdit, s::plattensuchen::kCriterionRoom},
              {s::plattensuchen::kTitle, kEdit, s::plattensuchen::kCriterionRoom},
              {s::plattensuchen::kTrack, kEdit, s::plattensuchen::kCriterionRoom},
              {s::plattensuchen::kLabel, kEdit, s::plattensuchen::kCriterionRoom}},
             Pushes({s::plattensuchen::kSearch, s::plattensuchen::kRecordList,
                     s::plattensuchen::kCancel})})},
      {"PLATTENAUSWAHL", false,
       Join({{{s::plattenauswahl::kLines, kList, s::plattenauswahl::kLineWidth},
              {s::plattenauswahl::kSummary, kText}},
             Pushes({s::plattenauswahl::kTake, s::plattenauswahl::kCancel,
                     s::plattenauswahl::kPrint})})},
      {"DRPLATTENAUSWAHL", false,
       Join({{{printing::drplattenauswahl::kLines, kList, printing::drplattenauswahl::kLineWidth}},
             Pushes({printing::drplattenauswahl::kTake, printing::drplattenauswahl::kCancel})})},
      {"PLATTENAUSGABE", true,
       Join(
           {MaskControls(s::plattenausgabe::kMask, kText, s::plattenausgabe::kRemarksShown,
                         r::kPriceShown),
            {{s::plattenausgabe::kSearchMode, kText}},
            Pushes({s::plattenausgabe::kNext, s::plattenausgabe::kPrevious,
                    s::plattenausgabe::kFirst, s::plattenausgabe::kLast, s::plattenausgabe::kTracks,
                    s::plattenausgabe::kChange, s::plattenausgabe::kClose})})},
      {"EINZELTITELAUSGABE", true,
       Join({{{s::einzeltitelausgabe::kRecordNumber, kText},
              {s::einzeltitelausgabe::kArtist, kText},
              {s::einzeltitelausgabe::kTitle, kText}},
             Range(s::einzeltitelausgabe::kFirstTrack,
                   s::einzeltitelausgabe::kFirstTrack + kTrackCount - 1, kText,
                   s::einzeltitelausgabe::kTrackRoom),
             Pushes({s::einzeltitelausgabe::kClose})})},
      {"DRUCKERAUSWAHL", false,
       Join({{{printing::druckerauswahl::kPrinters, kList, printing::druckerauswahl::kPrinterRoom}},
             Pushes({printing::druckerauswahl::kTake, printing::druckerauswahl::kCancel})})},
      {"LISTFUNK", true,
       Join({{{printing::listfunk::kComplete, kRadio},
              {printing::listfunk::kExtended, kRadio},
              {printing::listfunk::kArtistTitle, kRadio},
              {printing::listfunk::kNormal, kRadio},
              {printing::listfunk::kGruppe1, kRadio},
              {printing::listfunk::kGruppe2, kRadio},
              {printing::listfunk::kGruppe3, kRadio},
              {printing::listfunk::kNormal1, kRadio},
              {printing::listfunk::kGroupingText, kText}},
             Pushes({printing::listfunk::kPrint, printing::listfunk::kCancel,
                     printing::listfunk::kHelp})})},
      {"EXPORTIEREN", true,
       Join({{{exchange::exportieren::kTabelleDeutsch, kRadio},
              {exchange::exportieren::kCsvRfc4180, kRadio},
              {exchange::exportieren::kCount, kText}},
             Pushes({exchange::exportieren::kExport, exchange::exportieren::kCancel,
                     exchange::exportieren::kHelp})})},
      {"IMPORTIEREN", true,
       Join({Range(exchange::importieren::kFile, exchange::importieren::kUnreadableCount, kText),
             {{exchange::importieren::kUnreadable, kList},
              {exchange::importieren::kGenres, kList, exchange::importieren::kGenreRoom}},
             Pushes({exchange::importieren::kTake, exchange::importieren::kCancel,
                     exchange::importieren::kHelp})})},
  };
  return table;
}

// Translates class and style into the kind a feature sees. Whatever is not recognised, such as a
// static text or a group box, counts as kText.
Kind KindOf(const ControlTemplate& control) {
  if (control.className == "LISTBOX") {
    return Kind::kList;
  }
  if (control.className == "EDIT") {
    // A read-only edit is filled by the program and never typed into, so it stands on the same
    // footing as a static text.
    return (control.style & kEsReadOnly) != 0 ? Kind::kText : Kind::kEdit;
  }
  if (control.className == "BUTTON") {
    // The button type is a number in the low bits of the style, not a set of flags, so it is
    // masked out and compared as a whole. A plain push button has type 0, which no test of a
    // single bit could find.
    std::uint32_t type = control.style & kBsTypeMask;
    if (type == kBsRadioButton || type == kBsAutoRadioButton) {
      return Kind::kRadio;
    }
    if (type == kBsPushButton || type == kBsDefPushButton) {
      return Kind::kPush;
    }
  }
  return Kind::kText;
}

// An average character is 4 dialog units wide and a line 8 high; an edit loses 4 units to its
// border and margins on each side, a list box 2, a vertical scroll bar 10.
int CharactersShown(const ControlTemplate& control) {
  bool edit = control.className == "EDIT";
  // An edit 88 units wide has 80 left inside, or 70 beside a scroll bar; a list box of that width
  // has 84.
  int inner = control.w - (edit ? 8 : 4) - ((control.style & kWsVScroll) != 0 ? 10 : 0);
  // The division rounds down, so a character that shows only in part does not count: 70 units hold
  // 17 characters.
  int perLine = inner / 4;
  if (edit && (control.style & kEsMultiline) != 0) {
    // A multi-line edit shows its text over several lines. With a height of 44 it has (44 - 4) / 8
    // = 5 lines, which makes 85 characters at 17 a line.
    return perLine * ((control.h - 4) / 8);
  }
  return perLine;
}

// The loader returns its complaints together with the result, and no other test here looks at
// them.
TEST(ResourceFiles, BothFilesLoadWithoutWarnings) {
  EXPECT_TRUE(Load("RFWIN.RC").warnings.empty());
  EXPECT_TRUE(Load("RF_HMEN3.RC").warnings.empty());
}

TEST(ResourceFiles, EachDialogHoldsExactlyTheControlsItsFeatureFetches) {
  ResourceFile file = Load("RFWIN.RC");
  std::set<std::string> named;
  for (const DialogIds& expected : FetchedIdentifiers()) {
    // Adds the dialog name to every failure in this round of the loop, since the messages below do
    // not mention it.
    SCOPED_TRACE(expected.dialog);
    named.insert(expected.dialog);
    const DialogTemplate* dialog = file.Dialog(expected.dialog);
    // A fatal check, as the pointer is followed right below.
    ASSERT_NE(dialog, nullptr);
    // Comparing two whole maps finds a missing control, a surplus one and one of the wrong kind in
    // a single step, and the failure prints both sides.
    std::map<int, Kind> want, have;
    for (const Expected& control : expected.controls) {
      want[control.id] = control.kind;
    }
    for (const ControlTemplate& control : dialog->controls) {
      // -1 is the customary identifier of labels and frames that no code fetches. Many controls
      // may share it, so it cannot serve as a key.
      if (control.id != -1) {
        have[control.id] = KindOf(control);
      }
    }
    EXPECT_EQ(have, want);
  }
  // The opposite direction: the loop above covers the dialogs of the table, this one finds dialogs
  // in the file that the table does not name.
  for (const DialogTemplate& dialog : file.dialogs) {
    EXPECT_TRUE(named.contains(dialog.name)) << "no feature fetches dialog " << dialog.name;
  }
}

TEST(ResourceFiles, EditsAndListsShowTheirWholeText) {
  ResourceFile file = Load("RFWIN.RC");
  for (const DialogIds& expected : FetchedIdentifiers()) {
    const DialogTemplate* dialog = file.Dialog(expected.dialog);
    ASSERT_NE(dialog, nullptr) << expected.dialog;
    for (const Expected& want : expected.controls) {
      const ControlTemplate* control = dialog->Control(want.id);
      // A control that is missing altogether is already reported by the test on the controls, so
      // it is passed over here instead of being followed as a null pointer.
      if (want.shown == 0 || control == nullptr) {
        continue;
      }
      EXPECT_GE(CharactersShown(*control), want.shown) << expected.dialog << " " << want.id;
    }
  }
}

TEST(ResourceFiles, OnlyDialogsThatActOnTheCloseBoxHaveOne) {
  ResourceFile file = Load("RFWIN.RC");
  for (const DialogIds& expected : FetchedIdentifiers()) {
    const DialogTemplate* dialog = file.Dialog(expected.dialog);
    ASSERT_NE(dialog, nullptr) << expected.dialog;
    // Comparing the two truth values catches both cases: a close box the feature ignores, and a
    // missing one it would act on.
    EXPECT_EQ((dialog->style & kWsSysMenu) != 0, expected.closeBox) << expected.dialog;
  }
}

// Radio buttons exclude each other from one WS_GROUP control to the next.
std::vector<std::set<int>> RadioGroups(const DialogTemplate& dialog) {
  // Returns the groups in the order of the file, each as a set of identifiers. A radio button that
  // belongs to no group fails the running test from in here.
  std::vector<std::set<int>> groups;
  // True while the group begun last started with a radio button.
  bool open = false;
  for (const ControlTemplate& control : dialog.controls) {
    bool radio = KindOf(control) == Kind::kRadio;
    // WS_GROUP ends the previous group on any kind of control. A push button carrying it therefore
    // closes the radio group before it without opening a new one, and a radio button after it
    // would be reported.
    if ((control.style & kWsGroup) != 0) {
      open = radio;
      if (radio) {
        groups.emplace_back();
      }
    }
    if (radio) {
      EXPECT_TRUE(open) << dialog.name << ": radio button " << control.id << " outside a group";
      // Without an open group there may be no set to insert into, and back() on an empty vector is
      // undefined, so the stray button is only reported.
      if (open) {
        groups.back().insert(control.id);
      }
    }
  }
  return groups;
}

TEST(ResourceFiles, RadioButtonsFormTheGroupsTheFeaturesRead) {
  // The groups must come in file order, while the order of the buttons within a group is left open
  // by the sets.
  struct GroupCase {
    std::string dialog;
    std::vector<std::set<int>> groups;
  };
  // The identifiers are written as plain numbers, so renumbering a radio button means changing it
  // here as well as in its header. LISTFUNK has two groups, so one button of each can be chosen at
  // the same time.
  const GroupCase cases[] = {
      {"PLATTENEINGABE", {{101, 102, 103, 104, 105, 106, 121}}},
      {"PLATTENAENDERN", {{101, 102, 103, 104, 105, 106, 121}}},
      {"PLATTENAUSGABE", {{101, 102, 103, 104, 105, 106, 132}}},
      {"PLATTENSUCHEN", {{115, 101, 102, 103, 104, 105, 106, 118}}},
      {"LISTFUNK", {{101, 102, 103}, {108, 109, 110, 111, 113}}},
      {"EXPORTIEREN", {{101, 102}}},
  };
  ResourceFile file = Load("RFWIN.RC");
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.dialog);
    const DialogTemplate* dialog = file.Dialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(RadioGroups(*dialog), c.groups);
  }
}

TEST(ResourceFiles, ThePlattenSuchenGroupStartsOnNoMediumAndTheMaskButtonsDoNotCheckThemselves) {
  ResourceFile file = Load("RFWIN.RC");
  // Collected over all dialogs of the file, so a second preselected button fails the test wherever
  // it stands.
  std::vector<std::string> checked;
  for (const DialogTemplate& dialog : file.dialogs) {
    for (const ControlTemplate& control : dialog.controls) {
      if (control.checked) {
        checked.push_back(dialog.name + " " + std::to_string(control.id));
      }
    }
  }
  // In this dialog 115 is the button for no medium; it shares a group with the seven media.
  EXPECT_EQ(checked, std::vector<std::string>{"PLATTENSUCHEN 115"});
  // Searching and entering pick a medium with a click; showing a carrier must not let a click
  // change the medium it shows.
  EXPECT_EQ(file.Dialog("PLATTENSUCHEN")->Control(115)->style & kBsTypeMask, kBsAutoRadioButton);
  // An automatic radio button checks itself on a click and clears the others of its group. A plain
  // one only reports the click and leaves its mark to the program, which is what the showing mask
  // needs.
  EXPECT_EQ(file.Dialog("PLATTENEINGABE")->Control(101)->style & kBsTypeMask, kBsAutoRadioButton);
  EXPECT_EQ(file.Dialog("PLATTENAUSGABE")->Control(101)->style & kBsTypeMask, kBsRadioButton);
}

TEST(ResourceFiles, OnlyTheListsOfRecordLinesAndTheHelpTextUseAFixedPitchFace) {
  // The help topics underline their headings with dashes, which match only in such a face.
  const std::set<std::string> fixedPitch = {"PLATTENAUSWAHL", "DRPLATTENAUSWAHL", "HILFE"};
  for (const char* name : {"RFWIN.RC", "RF_HMEN3.RC"}) {
    // The loop binds to a member of the temporary that Load returns, which keeps the whole
    // ResourceFile alive until the loop ends. Through a function returning a reference this would
    // not hold.
    for (const DialogTemplate& dialog : Load(name).dialogs) {
      // Two truth values are compared, so a dialog of the set with a proportional face fails just
      // as any other dialog with a fixed-pitch one does.
      EXPECT_EQ(IsFixedPitchFace(dialog.fontFace), fixedPitch.contains(dialog.name))
          << dialog.name << " " << dialog.fontFace;
      // A dialog that names no face at all is reported separately.
      EXPECT_FALSE(dialog.fontFace.empty()) << dialog.name;
    }
  }
}

// The comparisons are strict, so controls that only touch do not overlap: one at x 10 with width
// 20 ends at 30, and a neighbour may start at 30.
bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ResourceFiles, ControlsLieInsideTheirDialogAndNoneCoversAnother) {
  for (const char* name : {"RFWIN.RC", "RF_HMEN3.RC"}) {
    for (const DialogTemplate& dialog : Load(name).dialogs) {
      for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        const ControlTemplate& a = dialog.controls[i];
        // The right and bottom edges may coincide with those of the dialog.
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= dialog.w && a.y + a.h <= dialog.h)
            << dialog.name << " line " << a.line;
        // Starting behind i looks at each pair once and never compares a control with itself.
        for (std::size_t k = i + 1; k < dialog.controls.size(); ++k) {
          const ControlTemplate& b = dialog.controls[k];
          // A group box is drawn around other controls and has to overlap them, so pairs with one
          // are exempt. The class is checked too, because the same low style bits mean something
          // else in other classes.
          bool frame = (a.style & kBsTypeMask) == kBsGroupBox && a.className == "BUTTON";
          frame = frame || ((b.style & kBsTypeMask) == kBsGroupBox && b.className == "BUTTON");
          // The line numbers lead straight to the two statements in the resource file.
          EXPECT_FALSE(!frame && Overlap(a, b))
              << dialog.name << ": lines " << a.line << " and " << b.line << " overlap";
        }
      }
    }
  }
}

TEST(ResourceFiles, EveryDialogHasOneDefaultButton) {
  for (const DialogTemplate& dialog : Load("RFWIN.RC").dialogs) {
    int defaults = 0;
    for (const ControlTemplate& control : dialog.controls) {
      // KindOf is asked first because the low style bits give a button type only for the class
      // BUTTON; in an edit the same value sets the alignment. Enter presses the default button, so
      // a dialog without one or with two fails.
      if (KindOf(control) == Kind::kPush && (control.style & kBsTypeMask) == kBsDefPushButton) {
        ++defaults;
      }
    }
    EXPECT_EQ(defaults, 1) << dialog.name;
  }
}

// The letter after a single "&", upper-cased, or 0; "&&" is a literal ampersand.
std::string AccessKey(const std::string& text) {
  // Stopping one short of the end keeps text[i + 1] in range. A "&" at the very end marks nothing,
  // and an empty text skips the loop.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        // Steps over the second ampersand, which would otherwise be taken for the start of a
        // marker itself.
        ++i;
        continue;
      }
      // Plain char may be signed: a byte of a multi-byte letter would then be negative, pass as
      // smaller than 0x80 and be an invalid argument for toupper.
      auto lead = static_cast<unsigned char>(text[i + 1]);
      if (lead < 0x80) {
        // Upper case makes "&a" and "&A" the same key, as they are on the keyboard.
        return std::string(1, static_cast<char>(std::toupper(lead)));
      }
      // ä, ö, ü and the other Latin-1 letters: the capital is 0x20 lower in the second byte.
      std::string key = text.substr(i + 1, 2);
      auto second = static_cast<unsigned char>(key[1]);
      // The small letters follow the lead byte 0xC3 from 0xA0 on: ä is C3 A4 and becomes C3 84,
      // which is Ä. 0xB7 is the division sign, which has no capital.
      if (lead == 0xC3 && second >= 0xA0 && second != 0xB7) {
        key[1] = static_cast<char>(second - 0x20);
      }
      // The key has two bytes here, which is why the function returns a string and not a single
      // character.
      return key;
    }
  }
  return "";
}

void ExpectUniqueKeys(const std::vector<std::string>& texts, const std::string& where) {
  std::map<std::string, std::string> seen;
  for (const std::string& text : texts) {
    std::string key = AccessKey(text);
    // Texts without a marked letter cannot clash and must not meet each other under the empty key.
    if (key.empty()) {
      continue;
    }
    // emplace leaves an existing entry alone, so on a clash the iterator points to the text that
    // had the key first and the message can name both.
    auto [it, fresh] = seen.emplace(key, text);
    EXPECT_TRUE(fresh) << where << ": \"" << text << "\" and \"" << it->second << "\" share "
                       << key;
  }
}

void ExpectUniqueMenuKeys(const std::vector<MenuItemTemplate>& items, const std::string& where) {
  std::vector<std::string> texts;
  for (const MenuItemTemplate& item : items) {
    // Keys have to differ only among the items of one level, so each submenu is checked by its own
    // recursive call and may reuse the letters of its parent.
    texts.push_back(item.text);
    // The path grows with each level, so a failure tells which submenu it concerns.
    ExpectUniqueMenuKeys(item.items, where + " > " + item.text);
  }
  ExpectUniqueKeys(texts, where);
}

TEST(ResourceFiles, AccessKeysAreUniqueInEachDialogAndMenu) {
  for (const char* name : {"RFWIN.RC", "RF_HMEN3.RC"}) {
    ResourceFile file = Load(name);
    for (const DialogTemplate& dialog : file.dialogs) {
      std::vector<std::string> texts;
      for (const ControlTemplate& control : dialog.controls) {
        // Labels are included: the key of a label moves the focus to the control behind it and so
        // competes with the keys of the buttons.
        texts.push_back(control.text);
      }
      ExpectUniqueKeys(texts, dialog.name);
    }
    for (const MenuTemplate& menu : file.menus) {
      ExpectUniqueMenuKeys(menu.items, menu.name);
    }
  }
}

// Gathers the commands of a whole menu tree by identifier. Only items that are neither separators
// nor submenus stand for a command.
void CollectCommands(const std::vector<MenuItemTemplate>& items, std::map<int, std::string>& out) {
  for (const MenuItemTemplate& item : items) {
    if (!item.separator && item.items.empty()) {
      // The second member of the result is false when the identifier is already taken, so a
      // command offered in two places fails here.
      EXPECT_TRUE(out.emplace(item.id, item.text).second) << "command " << item.id << " twice";
    }
    CollectCommands(item.items, out);
  }
}

TEST(ResourceFiles, TheMainWindowMenuOffersEveryCommandWithItsFunctionKey) {
  ResourceFile file = Load("RF_HMEN3.RC");
  const DialogTemplate* main = file.Dialog("HAUPTMENUE");
  ASSERT_NE(main, nullptr);
  // The menu is looked up by the name the main dialog gives, so the test follows the same link and
  // fails if it leads nowhere.
  const MenuTemplate* menu = file.Menu(main->menu);
  ASSERT_NE(menu, nullptr);
  std::map<int, std::string> commands;
  CollectCommands(menu->items, commands);
  std::set<int> ids;
  for (const auto& [id, text] : commands) {
    ids.insert(id);
  }
  using namespace program::hauptmenue;
  // Set equality works both ways: a command missing from the menu fails, and so does a menu item
  // whose command is not listed here.
  EXPECT_EQ(
      ids, (std::set<int>{kOpenOrCreate, kSaveAs, kExit, kExport, kImport, kTitleEntry, kGenreEntry,
                          kSearch, kGenreSearch, kSortDatabase, kSortAfterEveryEntry, kShowCarriers,
                          kListOptions, kStatistics, kCatalogueFile, kProgramInformation,
                          kHelpIndex, kPrinterSelection}));
  std::map<int, std::string> keys;
  for (const FunctionKey& key : kFunctionKeys) {
    // The menu text carries the key name behind a tab, so the expected ending is the tab followed
    // by the name from kFunctionKeys.
    keys.emplace(key.command, "\t" + std::string(key.name));
  }
  // The map keeps one entry per command, so this also fails when two function keys are assigned to
  // the same command.
  EXPECT_EQ(keys.size(), 4u);
  for (const auto& [id, text] : commands) {
    auto key = keys.find(id);
    if (key != keys.end()) {
      EXPECT_TRUE(text.ends_with(key->second)) << id << " " << text;
    } else {
      // A command without a function key must not advertise one, so its text may hold no tab.
      EXPECT_EQ(text.find('\t'), std::string::npos) << id << " " << text;
    }
  }
}

// Unlike CollectCommands this keeps the titles of submenus as well, since they are displayed too.
void CollectMenuTexts(const std::vector<MenuItemTemplate>& items, std::vector<std::string>& out) {
  for (const MenuItemTemplate& item : items) {
    out.push_back(item.text);
    CollectMenuTexts(item.items, out);
  }
}

// The service hands every text to the application and the display as CP437; a character that
// code page lacks would show as "?".
TEST(ResourceFiles, EveryTextSurvivesTheWayThroughCp437) {
  for (const char* name : {"RFWIN.RC", "RF_HMEN3.RC"}) {
    ResourceFile file = Load(name);
    std::vector<std::string> texts;
    for (const DialogTemplate& dialog : file.dialogs) {
      texts.push_back(dialog.caption);
      for (const ControlTemplate& control : dialog.controls) {
        texts.push_back(control.text);
      }
    }
    for (const MenuTemplate& menu : file.menus) {
      CollectMenuTexts(menu.items, texts);
    }
    for (const std::string& text : texts) {
      // The text must come back unchanged from the round trip; a character without a place in
      // CP437 is lost on the way there.
      EXPECT_EQ(Cp437ToUtf8(Utf8ToCp437(text)), text) << name;
    }
  }
}

// Reads size bytes from at as a number with the lowest byte first, as BMP headers store them: 36
// 00 00 00 in hexadecimal is 54. At most four bytes fit the result, and the caller has to see to
// it that they lie inside the string.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // The cast keeps bytes from 0x80 up from turning negative and spoiling the higher bits.
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Start-up shows the picture in a window 35 pixels smaller each way, so everything drawn must
// lie in the top-left 365 x 265 pixels; the strips beyond are plain background, one colour per
// row.
TEST(ResourceFiles, TheStartPictureIsAnUncompressed24BitBitmapDrawnWhereStartUpShowsIt) {
  // The picture is read from the build directory, so it has to be built before this test runs.
  std::ifstream in(std::string(RF_BINARY_DIR) + "/bin/TAVLO.BMP", std::ios::binary);
  // The extra parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  std::string bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int width = 400, height = 300, shownWidth = 365, shownHeight = 265;
  // 54 + 400 * 300 * 3 is 360,054 bytes. A row takes 1200 bytes, a multiple of four, so it needs
  // no padding. The check is fatal because the reads below rely on this length.
  ASSERT_EQ(bmp.size(), 54u + width * height * 3);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(Little(bmp, 2, 4), bmp.size());
  // The pixels start right behind the two headers of 14 and 40 bytes, so there is no colour table
  // between them.
  EXPECT_EQ(Little(bmp, 10, 4), 54u);
  EXPECT_EQ(Little(bmp, 14, 4), 40u);
  EXPECT_EQ(Little(bmp, 18, 4), static_cast<std::uint32_t>(width));
  // The positive height means that the bottom row comes first, which the pixel lookup below
  // depends on.
  EXPECT_EQ(Little(bmp, 22, 4), static_cast<std::uint32_t>(height));
  EXPECT_EQ(Little(bmp, 26, 2), 1u);
  EXPECT_EQ(Little(bmp, 28, 2), 24u);
  EXPECT_EQ(Little(bmp, 30, 4), 0u);

  auto pixel = [&](int x, int y) {  // rows are stored bottom-up
    // Row 0 of the picture is the last one in the file, at 54 + 299 * 1200 = 358,854. The three
    // colour bytes are taken as one number, which is enough to compare pixels and count colours.
    return Little(bmp, 54 + static_cast<std::size_t>(((height - 1 - y) * width + x) * 3), 3);
  };
  std::set<std::uint32_t> shownColours;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x >= shownWidth || y >= shownHeight) {
        // The last column serves as the background colour of its row. The rows may differ from
        // each other, but within the right strip, and across the full width of the rows from 265
        // on, nothing may stand out.
        EXPECT_EQ(pixel(x, y), pixel(width - 1, y)) << x << "," << y;
      } else {
        shownColours.insert(pixel(x, y));
      }
    }
  }
  // More than a hundred colours in the visible part show that a picture is there and not just
  // background.
  EXPECT_GT(shownColours.size(), 100u);
}

}  // namespace
}  // namespace rf::gui::rc
