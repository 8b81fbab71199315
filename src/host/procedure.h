// The frame every procedure runs in: one call's hold on the player, the
// status check, the work, and the result code.
#pragma once

#include <cstdint>

#include "host/call_frame.h"
#include "host/client_text.h"
#include "host/gate.h"
#include "host/reply.h"
#include "player/media_session.h"
#include "player/player_call.h"

namespace nowplay {

// Runs `work(player, data)` once Winamp passes `gate`: for a procedure that
// only Winamp can answer. The work writes its reply, or leaves the buffer
// as the client passed it, and yields false when the player left a message
// unanswered; the reply is then "ERR 2".
template <typename Work>
int32_t RunProcedure(int32_t noPause, char* data, Gate gate, Work work) {
  PlayerCall player(noPause);
  if (PassGate(CheckPlayer(player), data, gate) && !work(player, data)) NoAnswerReply(data);
  return kResultInBuffer;
}

// The same for a procedure that any player can answer: where Winamp leaves
// the answer to the system's media session and the system has one,
// `sessionWork(session, data)` runs instead, once the session passes
// `gate`, and yields false as `work` does. Each call asks one of the two.
template <typename Work, typename SessionWork>
int32_t RunProcedure(int32_t noPause, char* data, Gate gate, Work work, SessionWork sessionWork) {
  PlayerCall player(noPause);
  const PlayerStatus status = CheckPlayer(player);
  if (AnotherPlayerMayAnswer(status)) {
    SessionCall session(player, ClientText);
    if (session.Opening() != platform::MediaOpening::None) {
      if (PassGate(session, data, gate) && !sessionWork(session, data)) NoAnswerReply(data);
      return kResultInBuffer;
    }
  }
  if (PassGate(status, data, gate) && !work(player, data)) NoAnswerReply(data);
  return kResultInBuffer;
}

}  // namespace nowplay
