// The transport buttons. They run on a stopped or paused player too (so it
// can be started) and leave the data buffer as the client passed it.
#include "commands/entry_number.h"
#include "host/call_frame.h"
#include "host/gate.h"
#include "player/messages.h"

namespace nowplay {
namespace {

int32_t Press(char* data, const PlayerMessage& button) {
  if (PassGate(data, Gate::StoppedToo)) Send(button);
  return kResultInBuffer;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(TRACKLAST) { return Press(data, ButtonPrevious); }
NOWPLAY_PROCEDURE(TRACKPAUSE) { return Press(data, ButtonPause); }
NOWPLAY_PROCEDURE(TRACKSTOP) { return Press(data, ButtonStop); }
NOWPLAY_PROCEDURE(TRACKNEXT) { return Press(data, ButtonNext); }

NOWPLAY_PROCEDURE(TRACKPLAY) {
  if (!PassGate(data, Gate::StoppedToo)) return kResultInBuffer;
  if (const auto index = PlaylistIndexFor(data)) Send(SetPlaylistPos(*index));
  Send(ButtonPlay);
  return kResultInBuffer;
}
