// ScenarioPlayer: the headless display. Each time the application polls an empty queue it plays
// the expectations up to the next action, then that action, so a run is the same every time.
// A step that cannot be played or an expectation that fails ends the program with status 3.
#include <iostream>
#include <sstream>

#include "common/cp437.h"
#include "gui/headless/headless.h"
#include "gui/headless/scenario.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/system_path.h"

namespace rf::gui {
namespace headless {
namespace {

constexpr int kScenarioFailed = 3;

// The static is created at the first call, so UseScenario and TakePendingScenario share one slot
// that exists whenever either runs.
std::optional<PendingScenario>& Pending() {
  static std::optional<PendingScenario> pending;
  return pending;
}

class ScenarioPlayer final : public Display {
 public:
  ScenarioPlayer(std::vector<Step> steps, std::string name)
      : steps_(std::move(steps)), name_(std::move(name)) {}

  void Publish(const Model&) override {}

  // Dumps and expectations need no input, so one call plays them in a row and returns at the first
  // action. With the steps expect, dump, menu, a single call checks, prints and hands over the
  // menu input. The wait is ignored: the scenario alone sets the pace.
  std::optional<Input> NextInput(const Model& model, std::chrono::milliseconds) override {
    while (next_ < steps_.size()) {
      // The index moves on before the step is played, so no step is played twice.
      const Step& step = steps_[next_++];
      if (step.kind == Step::Kind::kDump) {
        // The dump goes to standard error, apart from what the application writes to standard
        // output.
        std::cerr << Dump(model) << std::flush;
        continue;
      }
      // This relies on the order of Step::Kind: everything from kExpectDialog on goes to Expect,
      // so a new action has to stand before it. kDump is dealt with above.
      if (step.kind >= Step::Kind::kExpectDialog) {
        if (auto failure = Expect(step, model))
          Fail(step, *failure);
        continue;
      }
      // An open file dialog is modal, so any action but a file step stops the run here.
      // Expectations and dumps are played before this test and stay possible.
      if (model.fileDialog() && step.kind != Step::Kind::kFile) {
        Fail(step, "a file dialog is open (" + Quoted(model.fileDialog()->caption) +
                       "); the next step must be file");
      }
      const Input input = InputOf(step);
      // The model is asked first whether the input can be played; its reason is CP437 and is
      // converted for the UTF-8 message.
      if (auto why = model.Check(input))
        Fail(step, Cp437ToUtf8(*why));
      return input;
    }
    // With no steps left the run counts as passed: status 0 ends the application even while it is
    // still in its event loop.
    throw ProgramEnd(0);
  }

  void Shutdown(int) override { std::cerr << std::flush; }

 private:
  static Input InputOf(const Step& step) {
    // All fields are copied whatever the kind of step; the switch only chooses the kind of input.
    Input in;
    in.id = step.id;
    in.index = step.number;
    in.key = step.key;
    in.shift = step.shift;
    in.text = step.text;
    switch (step.kind) {
      case Step::Kind::kMenu:
        in.kind = Input::Kind::kMenu;
        break;
      case Step::Kind::kKey:
        in.kind = Input::Kind::kKey;
        break;
      case Step::Kind::kClick:
        in.kind = Input::Kind::kClick;
        break;
      case Step::Kind::kType:
        in.kind = Input::Kind::kType;
        break;
      case Step::Kind::kChars:
        in.kind = Input::Kind::kChars;
        break;
      case Step::Kind::kAccessKey:
        in.kind = Input::Kind::kAccessKey;
        break;
      case Step::Kind::kSelect:
        in.kind = Input::Kind::kSelect;
        break;
      case Step::Kind::kDoubleClick:
        in.kind = Input::Kind::kDoubleClick;
        break;
      case Step::Kind::kClose:
        in.kind = Input::Kind::kClose;
        break;
      case Step::Kind::kFile:
        // A file step without a text cancels the dialog; with one, the text is the name to choose.
        in.kind = step.text.empty() ? Input::Kind::kFileCancel : Input::Kind::kFileChoose;
        break;
      default:
        break;
    }
    return in;
  }

  // What went wrong, or nullopt when the expectation holds.
  static std::optional<std::string> Expect(const Step& step, const Model& model) {
    // The checks go from the widest to the narrowest. The title needs no window and the dialog
    // test copes with none, so both come before the test for a null `top`; everything after it may
    // use the window.
    const Window* top = model.topWindow();
    if (step.kind == Step::Kind::kExpectTitle) {
      if (model.appTitle() == step.text)
        return std::nullopt;
      return "expected title " + Quoted(step.text) + ", found " + Quoted(model.appTitle());
    }
    if (step.kind == Step::Kind::kExpectDialog) {
      if (top != nullptr && top->resourceName == step.text)
        return std::nullopt;
      const std::string found = top == nullptr              ? "no window"
                                : top->resourceName.empty() ? "a window without a resource"
                                                            : "dialog " + Quoted(top->resourceName);
      return "expected dialog " + Quoted(step.text) + ", found " + found;
    }
    if (top == nullptr)
      return "expected a window, found none";
    const std::string where = top->resourceName.empty() ? "the top window" : top->resourceName;
    if (step.kind == Step::Kind::kExpectFocus) {
      // The focus may belong to no control, so the pointer is tested before its identifier is
      // compared, and the message tells the two cases apart.
      const Control* focused = model.control(top->focus);
      if (focused != nullptr && focused->id == step.id)
        return std::nullopt;
      return "expected the focus on " + std::to_string(step.id) + ", found it on " +
             (focused == nullptr ? "no control of " + where : std::to_string(focused->id));
    }
    const Control* c = Model::FindControl(*top, step.id);
    if (c == nullptr)
      return where + " has no control " + std::to_string(step.id);
    // Returns the complaint when the control is not a list box and nullopt when it is, so the list
    // expectations can pass its result straight on.
    auto list_only = [&]() -> std::optional<std::string> {
      if (c->kind == ControlKind::kListBox)
        return std::nullopt;
      return "control " + std::to_string(c->id) + " is " + KindWithArticle(c->kind) +
             ", not a list box";
    };
    switch (step.kind) {
      case Step::Kind::kExpectText:
        if (c->text == step.text)
          return std::nullopt;
        return "expected " + Quoted(step.text) + ", found " + Quoted(c->text);
      case Step::Kind::kExpectCheck:
        // The kind is tested first, so that a wrong identifier is reported as such and not as a
        // wrong check state.
        if (c->kind != ControlKind::kCheckBox && c->kind != ControlKind::kRadioButton) {
          return "control " + std::to_string(c->id) + " is " + KindWithArticle(c->kind) +
                 ", not a check box or radio button";
        }
        if (c->check == step.number)
          return std::nullopt;
        return "expected check " + std::to_string(step.number) + ", found " +
               std::to_string(c->check);
      case Step::Kind::kExpectCount: {
        if (auto why = list_only())
          return why;
        const int count = static_cast<int>(c->lines.size());
        if (count == step.number)
          return std::nullopt;
        return "expected " + std::to_string(step.number) + " lines, found " + std::to_string(count);
      }
      case Step::Kind::kExpectLine: {
        if (auto why = list_only())
          return why;
        const int count = static_cast<int>(c->lines.size());
        if (step.number < 0 || step.number >= count) {
          return "expected line " + std::to_string(step.number) + " " + Quoted(step.text) +
                 ", found " + std::to_string(count) + " lines";
        }
        if (c->lines[step.number] == step.text)
          return std::nullopt;
        return "expected " + Quoted(step.text) + ", found " + Quoted(c->lines[step.number]);
      }
      case Step::Kind::kExpectSelected:
        if (auto why = list_only())
          return why;
        if (c->selection == step.number)
          return std::nullopt;
        return "expected selection " + std::to_string(step.number) + ", found " +
               std::to_string(c->selection);
      default:
        return std::nullopt;
    }
  }

  [[noreturn]] void Fail(const Step& step, const std::string& what) {
    // The message starts with name and line, then the step as written and the reason. Throwing
    // instead of returning lets callers go on as if the step had held.
    std::cerr << name_ << ":" << step.line << ": " << step.source << ": " << what << std::endl;
    throw ProgramEnd(kScenarioFailed);
  }

  std::vector<Step> steps_;
  std::string name_;
  std::size_t next_ = 0;
};

}  // namespace

void UseScenario(std::string text, std::string name) {
  // A second call before InitService replaces the scenario left by the first.
  Pending() = PendingScenario{std::move(text), std::move(name)};
}

std::optional<PendingScenario> TakePendingScenario() {
  std::optional<PendingScenario> taken = std::move(Pending());
  // A moved-from optional still counts as holding a value, so without the reset the next call
  // would return a scenario again.
  Pending().reset();
  return taken;
}

std::unique_ptr<Display> MakeScriptedDisplay(std::string_view text, std::string name) {
  // Parsing comes first because it needs the name, which the next line moves into the player.
  auto steps = ParseScenario(text, name);
  return std::make_unique<ScenarioPlayer>(std::move(steps), std::move(name));
}

}  // namespace headless

std::unique_ptr<Display> MakeHeadlessDisplay(const std::string& path) {
  // The path comes from the environment, in the system's own characters.
  std::string text;
  try {
    text = platform::ReadFile(platform::FromSystemPath(path));
  } catch (const platform::Failure&) {
    // The platform's failure is turned into a ServiceError, the type that callers of this function
    // are told to expect.
    throw ServiceError("cannot read the scenario " + path);
  }
  return headless::MakeScriptedDisplay(text, path);
}

}  // namespace rf::gui
