// The check at the start of every procedure: find the player and decide
// whether the procedure may run, answering "ERR %i" when it may not.
#pragma once

#include "player/player_call.h"

namespace nowplay {

enum class Gate {
  PlayingOnly,  // information: the player must be playing
  StoppedToo,   // buttons: a stopped or paused player can be started
};

// Runs CheckPlayer for `call`; on refusal writes the error reply into
// `data` and yields false.
bool PassGate(PlayerCall& call, char* data, Gate gate);

}  // namespace nowplay
