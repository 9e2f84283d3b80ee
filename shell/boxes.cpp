// The five keyed boxes. They share one routine: only the resource, the identifiers, the text
// table and what is handed back differ.
#include "shell/boxes.h"

#include "shell/box_texts.h"
#include "shell/dialog_loop.h"
#include "shell/ids/fehler.h"
#include "shell/ids/jn.h"
#include "shell/ids/message1.h"
#include "shell/ids/message2.h"
#include "shell/ids/message3.h"

namespace rf::shell {

namespace {

struct BoxLayout {
  Box box;
  std::string_view resource;
  int textControl;
  int firstButton;   // OK, or yes
  int secondButton;  // no; 0 when the box has one button
};

constexpr BoxLayout kErrorBox{Box::kError, "FEHLER", fehler::kText, fehler::kOk, 0};
constexpr BoxLayout kQuestionBox{Box::kQuestion, "JN", jn::kText, jn::kYes, jn::kNo};
constexpr BoxLayout kInfoBox1{Box::kInfo1, "MESSAGE1", message1::kText, message1::kOk, 0};
constexpr BoxLayout kInfoBox2{Box::kInfo2, "MESSAGE2", message2::kText, message2::kOk, 0};
constexpr BoxLayout kProgramInfoBox{Box::kProgramInfo, "MESSAGE3", message3::kText, message3::kOk,
                                    0};

// Shows the text for `key` and waits for a button; returns the button used.
int ShowBox(App& app, const BoxLayout& layout, std::string_view key, const BoxFacts& facts) {
  app.shell.event.wParam = 0;
  const gui::Handle dialog = OpenDialog(app, layout.resource);
  const gui::Handle text = gui::GetControl(dialog, layout.textControl);
  const gui::Handle first = gui::GetControl(dialog, layout.firstButton);
  const gui::Handle second =
      layout.secondButton != 0 ? gui::GetControl(dialog, layout.secondButton) : gui::Handle{0};
  const std::string message = BoxText(app, layout.box, key, facts);
  if (layout.box == Box::kProgramInfo) {
    gui::SetDialogTitle(dialog, "Programm-Information");
    app.console.Write(message);
  }
  gui::SetWindowText(text, message);
  // A question starts on no, so that Enter never confirms by accident.
  gui::SetFocus(second != 0 ? second : first);
  const int button = layout.secondButton != 0
                         ? WaitForButton(app, {layout.firstButton, layout.secondButton})
                         : WaitForButton(app, {layout.firstButton});
  CloseDialog(app, dialog);
  return button;
}

void ShowNotice(App& app, const BoxLayout& layout, std::string_view key, const BoxFacts& facts) {
  ShowBox(app, layout, key, facts);
  app.shell.event.wParam = 0;
}

}  // namespace

void ErrorBox(App& app, std::string_view key, const BoxFacts& facts) {
  ShowNotice(app, kErrorBox, key, facts);
}

bool QuestionBox(App& app, std::string_view key, const BoxFacts& facts) {
  return ShowBox(app, kQuestionBox, key, facts) == kQuestionBox.firstButton;
}

void InfoBox1(App& app, std::string_view key, const BoxFacts& facts) {
  ShowNotice(app, kInfoBox1, key, facts);
}

void InfoBox2(App& app, std::string_view key) {
  ShowNotice(app, kInfoBox2, key, {});
}

void ProgramInfoBox(App& app) {
  ShowNotice(app, kProgramInfoBox, "INFO", {});
}

}  // namespace rf::shell
