#include "player/messages.h"

#include "player/check_player.h"

namespace nowplay {

int32_t Send(const PlayerMessage& message) {
  return platform::SendToWindow(PlayerWindow, message.message, message.wParam, message.lParam);
}

}  // namespace nowplay
