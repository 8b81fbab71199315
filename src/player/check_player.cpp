#include "player/check_player.h"

#include "player/messages.h"

namespace nowplay {

platform::Window PlayerWindow = nullptr;

PlayerStatus CheckPlayer() {
  PlayerWindow = platform::FindWindowByClass(kPlayerWindowClass);
  if (PlayerWindow == nullptr) return PlayerStatus::NoPlayer;
  if (Send(QueryVersion) < kOldestAcceptedVersion) return PlayerStatus::PlayerTooOld;
  return Send(QueryIsPlaying) == 1 ? PlayerStatus::Ready : PlayerStatus::NotPlaying;
}

}  // namespace nowplay
