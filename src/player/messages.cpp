#include "player/messages.h"

#include "player/check_player.h"

namespace nowplay {
namespace {

uint32_t waitStartMs = 0;

// What is left of the call's wait limit; 0 once it is spent.
uint32_t WaitLeftMs() {
  const uint32_t waited = platform::MillisecondsNow() - waitStartMs;
  return waited < kPlayerWaitLimitMs ? kPlayerWaitLimitMs - waited : 0;
}

}  // namespace

void StartPlayerWait() { waitStartMs = platform::MillisecondsNow(); }

std::optional<int32_t> Send(const PlayerMessage& message) {
  const uint32_t left = WaitLeftMs();
  int32_t answer = 0;
  if (left == 0 ||
      !platform::SendToWindow(PlayerWindow, message.message, message.wParam, message.lParam, left, &answer)) {
    return std::nullopt;
  }
  return answer;
}

bool ReadTitle(char* buffer) {
  const uint32_t left = WaitLeftMs();
  return left != 0 && platform::ReadWindowText(PlayerWindow, buffer, kTitleCapacity, left);
}

bool ReadWideTitle(char16_t* buffer) {
  const uint32_t left = WaitLeftMs();
  return left != 0 && platform::ReadWindowTextWide(PlayerWindow, buffer, kTitleCapacity, left);
}

}  // namespace nowplay
