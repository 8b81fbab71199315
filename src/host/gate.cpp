/*
 * Decides whether a procedure may run and, when it may not, writes an "ERR %i" reply into the
 * client's buffer. The session overload turns the media session's state into Winamp's two statuses
 * and reuses that same check.
 */
#include "host/gate.h"

#include "host/reply.h"
#include "player/session_values.h"

namespace nowplay {

bool PassGate(PlayerStatus status, char* data, Gate gate) {
  const bool runs = status == PlayerStatus::Ready ||
                    (status == PlayerStatus::NotPlaying && gate == Gate::StoppedToo);
  if (!runs) ErrorReply(data, status);
  return runs;
}

bool PassGate(SessionCall& session, char* data, Gate gate) {
  if (session.Opening() != platform::MediaOpening::Found) {
    NoAnswerReply(data);
    return false;
  }
  // Buttons run in any state, so the session's playback is never asked for.
  if (gate == Gate::StoppedToo) return true;
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) {
    NoAnswerReply(data);
    return false;
  }
  return PassGate(PlayingOf(playback->status) == 1 ? PlayerStatus::Ready : PlayerStatus::NotPlaying, data, gate);
}

bool AnotherPlayerMayAnswer(PlayerStatus status) {
  return status == PlayerStatus::NoPlayer || status == PlayerStatus::PlayerTooOld;
}

}  // namespace nowplay
