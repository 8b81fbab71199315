// The frame every procedure runs in: one call's hold on the player, the
// status check, the work, and the result code.
#pragma once

#include <cstdint>

#include "host/call_frame.h"
#include "host/gate.h"
#include "host/reply.h"
#include "player/player_call.h"

namespace nowplay {

// Runs `work(player, data)` once the player passes `gate`. The work writes
// its reply, or leaves the buffer as the client passed it, and yields false
// when the player left a message unanswered; the reply is then "ERR 2".
template <typename Work>
int32_t RunProcedure(int32_t noPause, char* data, Gate gate, Work work) {
  PlayerCall player(noPause);
  if (PassGate(player, data, gate) && !work(player, data)) NoAnswerReply(data);
  return kResultInBuffer;
}

}  // namespace nowplay
