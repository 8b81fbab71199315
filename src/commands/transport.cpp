// The transport buttons. They run on a stopped or paused player too (so it
// can be started) and leave the data buffer as the client passed it, unless
// the player did not take the press: that is no success, and gets "ERR 2".
#include "commands/entry_number.h"
#include "host/procedure.h"
#include "platform/platform.h"
#include "player/messages.h"

namespace nowplay {
namespace {

int32_t Press(int32_t noPause, char* data, const PlayerMessage& button) {
  return RunProcedure(noPause, data, Gate::StoppedToo,
                      [&button](const PlayerCall& player, char*) { return Send(player, button).has_value(); });
}

// The entry number read and converted in the default floating-point
// environment, whatever the client's thread came with: rounding mode and
// precision decide which entry a large number selects. The conversion is a
// call into another unit, so the compiler cannot move its arithmetic out
// from between the two calls.
std::optional<uint32_t> IndexInDefaultFloatingPoint(const char* text) {
  const platform::FloatingPointEnvironment caller = platform::EnterDefaultFloatingPoint();
  const std::optional<uint32_t> index = PlaylistIndexFor(text);
  platform::LeaveDefaultFloatingPoint(caller);
  return index;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(TRACKLAST) { return Press(noPause, data, ButtonPrevious); }
NOWPLAY_PROCEDURE(TRACKPAUSE) { return Press(noPause, data, ButtonPause); }
NOWPLAY_PROCEDURE(TRACKSTOP) { return Press(noPause, data, ButtonStop); }
NOWPLAY_PROCEDURE(TRACKNEXT) { return Press(noPause, data, ButtonNext); }

NOWPLAY_PROCEDURE(TRACKPLAY) {
  return RunProcedure(noPause, data, Gate::StoppedToo, [](const PlayerCall& player, char* argument) {
    const std::optional<uint32_t> index = IndexInDefaultFloatingPoint(argument);
    const bool selected = !index || Send(player, SetPlaylistPos(*index));
    return selected && Send(player, ButtonPlay);
  });
}
