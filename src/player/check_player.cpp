/*
 * Classifies the player for one procedure call: finds its window, starts the call's wait, then
 * asks its version and playing state, stopping at the first failing step.
 */
#include "player/check_player.h"

#include "player/messages.h"

namespace nowplay {

// Keeps the low byte, so NoAnswer, 0x102, prints as 2, the same number as PlayerTooOld.
int32_t ErrorNumber(PlayerStatus status) { return static_cast<int32_t>(status) & 0xFF; }

PlayerStatus CheckPlayer(PlayerCall& call) {
  call.window = platform::FindWindowByClass(kPlayerWindowClass);
  if (call.window == nullptr) return PlayerStatus::NoPlayer;
  call.StartWait();
  const std::optional<int32_t> version = Send(call, QueryVersion);
  if (!version) return PlayerStatus::NoAnswer;
  if (*version < kOldestAcceptedVersion) return PlayerStatus::PlayerTooOld;
  const std::optional<int32_t> playing = Send(call, QueryIsPlaying);
  if (!playing) return PlayerStatus::NoAnswer;
  call.playing = *playing;
  return *playing == 1 ? PlayerStatus::Ready : PlayerStatus::NotPlaying;
}

}  // namespace nowplay
