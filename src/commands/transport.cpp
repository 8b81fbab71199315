// The transport buttons. They run on a stopped or paused player too (so it
// can be started) and leave the data buffer as the client passed it, unless
// the player did not take the press: that is no success, and gets "ERR 2".
// Another player, through the system's media session, is asked the same;
// its app may ignore a press, as Winamp ignores a button it cannot use.
#include "commands/entry_number.h"
#include "host/procedure.h"
#include "platform/platform.h"
#include "player/messages.h"

namespace nowplay {
namespace {

using platform::MediaPress;

bool Pressed(SessionCall& session, MediaPress press) { return session.Press(press).has_value(); }

// `pressFor` chooses the session's press from how it plays, where the press
// depends on that.
template <typename PressFor>
int32_t Press(int32_t noPause, char* data, const PlayerMessage& button, PressFor pressFor) {
  return RunProcedure(
      noPause, data, Gate::StoppedToo,
      [&button](const PlayerCall& player, char*) { return Send(player, button).has_value(); },
      [&pressFor](SessionCall& session, char*) {
        const std::optional<MediaPress> press = pressFor(session);
        return press && Pressed(session, *press);
      });
}

int32_t Press(int32_t noPause, char* data, const PlayerMessage& button, MediaPress press) {
  return Press(noPause, data, button, [press](SessionCall&) { return std::optional<MediaPress>(press); });
}

// Winamp's pause button pauses while it plays and plays on while paused.
std::optional<MediaPress> PauseOrPlay(SessionCall& session) {
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return std::nullopt;
  return playback->status == platform::MediaStatus::Paused ? MediaPress::Play : MediaPress::Pause;
}

// An app without a stop button pauses instead.
std::optional<MediaPress> StopOrPause(SessionCall& session) {
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return std::nullopt;
  return playback->canStop ? MediaPress::Stop : MediaPress::Pause;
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

NOWPLAY_PROCEDURE(TRACKLAST) { return Press(noPause, data, ButtonPrevious, MediaPress::Previous); }
NOWPLAY_PROCEDURE(TRACKPAUSE) { return Press(noPause, data, ButtonPause, PauseOrPlay); }
NOWPLAY_PROCEDURE(TRACKSTOP) { return Press(noPause, data, ButtonStop, StopOrPause); }
NOWPLAY_PROCEDURE(TRACKNEXT) { return Press(noPause, data, ButtonNext, MediaPress::Next); }

// An entry number needs Winamp's playlist: the session has none to choose
// from.
NOWPLAY_PROCEDURE(TRACKPLAY) {
  return RunProcedure(
      noPause, data, Gate::StoppedToo,
      [](const PlayerCall& player, char* argument) {
        const std::optional<uint32_t> index = IndexInDefaultFloatingPoint(argument);
        const bool selected = !index || Send(player, SetPlaylistPos(*index));
        return selected && Send(player, ButtonPlay);
      },
      [](SessionCall& session, char* argument) {
        if (IndexInDefaultFloatingPoint(argument)) {
          ErrorReply(argument, PlayerStatus::NoPlayer);
          return true;
        }
        return Pressed(session, MediaPress::Play);
      });
}
