// rfwin, the catalogue: start-up, then the command loop of the main window until the person
// ends the program.
#include <exception>
#include <iostream>

#include "common/cp437.h"
#include "common/program_info.h"
#include "gui/service.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/stop_signals.h"
#include "rfwin/app.h"
#include "rfwin/command_loop.h"
#include "rfwin/startup.h"

namespace {

constexpr char kUsage[] =
    "Aufruf: rfwin\n"
    "Rillenfix, der Katalog einer Sammlung von Tonträgern. Das aktuelle Verzeichnis ist das\n"
    "Anwendungsverzeichnis; die Dialoge erscheinen als Seite im Browser, deren Adresse auf der\n"
    "Standardfehlerausgabe steht. Einstellungen: RFWIN_DISPLAY, RFWIN_PORT, LPT1.\n"
    "Mehr dazu: man rfwin\n";

}  // namespace

int main(int argc, char** argv) {
  if (rf::AnswerInfoOption(argc, argv, "rfwin", kUsage, std::cout))
    return 0;
  rf::platform::Console console;
  rf::App app(console);
  rf::platform::WatchStopSignals();
  try {
    switch (rf::program::StartUp(app)) {
      case rf::program::StartResult::kNoService:
        return 1;
      case rf::program::StartResult::kFailed:
        rf::program::EndProgram(app);
        return 1;
      case rf::program::StartResult::kReady:
        break;
    }
    rf::program::CommandLoop(app);
    rf::program::EndProgram(app);
    return 0;
  } catch (const rf::gui::ProgramEnd& end) {
    if (const int signal = rf::platform::StopSignal())
      console.WriteLine("Programmende durch Signal " + rf::platform::SignalName(signal));
    rf::gui::ExitService();
    return end.status();
  } catch (const rf::platform::Failure& failure) {
    // Before the error handler can show a box (the start directory is gone, say).
    std::cerr << "rfwin: " << rf::Cp437ToUtf8(failure.what()) << '\n';
    return 1;
  } catch (const rf::gui::ServiceError& error) {
    // A broken contract with the service is a fault of the program: say where, then stop.
    std::cerr << "rfwin: " << error.what() << '\n';
    return 2;
  } catch (const std::exception& error) {
    // Memory or another resource of the system ran out (std::bad_alloc, say): nothing can go
    // on, but the display is shut down as at every end, so its page learns that we stopped.
    std::cerr << "rfwin: " << error.what() << '\n';
    rf::gui::ExitService();
    return 1;
  }
}
