// The check at the start of every procedure: find the player and decide
// whether the procedure may run, answering "ERR %i" when it may not.
#pragma once

#include "player/check_player.h"
#include "player/media_session.h"

namespace nowplay {

enum class Gate {
  PlayingOnly,  // information: the player must be playing
  StoppedToo,   // buttons: a stopped or paused player can be started
};

// Whether the procedure may run on Winamp's `status`; on refusal writes
// the error reply into `data` and yields false.
bool PassGate(PlayerStatus status, char* data, Gate gate);

// The same for the system's media session, which the gate asks for its
// state only where the procedure needs a playing song.
bool PassGate(SessionCall& session, char* data, Gate gate);

// Where Winamp's `status` leaves the answer to the system's media session:
// no window of its class, or one too old to ask. A window that did not
// answer in time keeps the answer (ERR 2), so that a busy Winamp is never
// mistaken for another player.
bool AnotherPlayerMayAnswer(PlayerStatus status);

}  // namespace nowplay
