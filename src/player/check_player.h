// The status check with which every procedure begins.
#pragma once

#include <cstdint>

#include "player/player_call.h"

namespace nowplay {

// Why the player can or cannot be used; the number is what "ERR %i" prints.
enum class PlayerStatus : int32_t {
  Ready = 0,         // found, recent enough, playing
  NoPlayer = 1,      // no window of the player's class
  PlayerTooOld = 2,  // version below 0x2005
  NotPlaying = 3,    // stopped or paused
  // A message went unanswered: like one too old, it cannot be asked, and it
  // prints as "ERR 2"; but it is there, so no other player answers for it.
  NoAnswer = 0x102,
};

// The number "ERR %i" prints for `status`.
int32_t ErrorNumber(PlayerStatus status);

// Finds the player (setting the call's window), starts the call's wait
// limit and classifies the player, keeping QueryIsPlaying's answer in the
// call; sends at most QueryVersion and QueryIsPlaying, in that order.
PlayerStatus CheckPlayer(PlayerCall& call);

}  // namespace nowplay
