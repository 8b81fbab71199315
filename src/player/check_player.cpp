#include "player/check_player.h"

#include "player/messages.h"

namespace nowplay {

platform::Window PlayerWindow = nullptr;

PlayerStatus CheckPlayer() {
  PlayerWindow = platform::FindWindowByClass(kPlayerWindowClass);
  if (PlayerWindow == nullptr) return PlayerStatus::NoPlayer;
  StartPlayerWait();
  const std::optional<int32_t> version = Send(QueryVersion);
  if (!version) return PlayerStatus::NoAnswer;
  if (*version < kOldestAcceptedVersion) return PlayerStatus::PlayerTooOld;
  const std::optional<int32_t> playing = Send(QueryIsPlaying);
  if (!playing) return PlayerStatus::NoAnswer;
  return *playing == 1 ? PlayerStatus::Ready : PlayerStatus::NotPlaying;
}

}  // namespace nowplay
