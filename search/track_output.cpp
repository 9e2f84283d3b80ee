// The track output dialog.
#include "search/track_output.h"

#include "common/text.h"
#include "records/track_entry.h"
#include "search/ids/einzeltitelausgabe.h"
#include "shell/dialog_loop.h"
#include "shell/window_title.h"

namespace rf::search {

namespace {

namespace ids = einzeltitelausgabe;

// The track mask without its edit buttons.
constexpr records::TrackIds kTracks{.recordNumber = ids::kRecordNumber,
                                    .artist = ids::kArtist,
                                    .title = ids::kTitle,
                                    .firstTrack = ids::kFirstTrack,
                                    .takeOver = 0,
                                    .empty = 0,
                                    .cancel = 0};

}  // namespace

// Fills the dialog first and only then enters the loop, which runs until the person closes it. The
// number shown is currentRecordNumber, so the caller has to set that beforehand. Nothing is handed
// back, because the dialog offers no choice.
void TrackOutputDialog(App& app) {
  const gui::Handle dialog = shell::OpenDialog(app, "EINZELTITELAUSGABE");
  const records::TrackControls tracks = records::LookUpTracks(dialog, kTracks);
  const gui::Handle close = gui::GetControl(dialog, ids::kClose);
  shell::SetFeatureTitle(app, "EINZELTITEL AUSGEBEN");
  gui::SetFocus(close);
  gui::SetWindowText(tracks.recordNumber, DecimalText(app.currentRecordNumber));
  records::DatenbankNachEinzeltitel(app);
  records::EinzeltitelInitialisieren(app, tracks);

  // Two ways out are set up: `close` admits the close box, and the command reaction returns true
  // for the kClose button alone. A command from another control yields false, and the dialog stays
  // open.
  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.command = [&app] { return app.shell.event.wParam == ids::kClose; };
  shell::RunDialogLoop(app, reactions);
  shell::CloseDialog(app, dialog);
}

}  // namespace rf::search
