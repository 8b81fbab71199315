#include "player/messages.h"

namespace nowplay {

std::optional<int32_t> Send(const PlayerCall& call, const PlayerMessage& message) {
  const uint32_t left = call.WaitLeftMs();
  int32_t answer = 0;
  if (left == 0 ||
      !platform::SendToWindow(call.window, message.message, message.wParam, message.lParam, left, &answer)) {
    return std::nullopt;
  }
  return answer;
}

bool ReadTitle(const PlayerCall& call, char* buffer) {
  const uint32_t left = call.WaitLeftMs();
  return left != 0 && platform::ReadWindowText(call.window, buffer, kTitleCapacity, left);
}

bool ReadWideTitle(const PlayerCall& call, char16_t* buffer) {
  const uint32_t left = call.WaitLeftMs();
  return left != 0 && platform::ReadWindowTextWide(call.window, buffer, kTitleCapacity, left);
}

}  // namespace nowplay
