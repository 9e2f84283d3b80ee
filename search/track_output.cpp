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

// The dialog has the track mask without its edit buttons: the close button stands for them.
constexpr records::TrackIds kTracks{.recordNumber = ids::kRecordNumber,
                                    .artist = ids::kArtist,
                                    .title = ids::kTitle,
                                    .firstTrack = ids::kFirstTrack,
                                    .takeOver = ids::kClose,
                                    .empty = ids::kClose,
                                    .cancel = ids::kClose};

}  // namespace

void TrackOutputDialog(App& app) {
  const gui::Handle dialog = shell::OpenDialog(app, "EINZELTITELAUSGABE");
  const records::TrackControls tracks = records::LookUpTracks(dialog, kTracks);
  shell::SetFeatureTitle(app, "EINZELTITEL AUSGEBEN");
  gui::SetFocus(tracks.takeOver);
  gui::SetWindowText(tracks.recordNumber, DecimalText(app.pointers.currentRecordNumber));
  records::DatenbankNachEinzeltitel(app);
  records::EinzeltitelInitialisieren(app, tracks);

  shell::DialogReactions reactions;
  reactions.close = true;
  reactions.command = [](App& a) { return a.shell.event.wParam == ids::kClose; };
  shell::RunDialogLoop(app, reactions);
  shell::CloseDialog(app, dialog);
}

}  // namespace rf::search
