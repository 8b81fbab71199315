#include "player/messages.h"

namespace nowplay {

namespace {

template <typename Answer, typename PlatformSend>
std::optional<Answer> SendWithin(const PlayerCall& call, const PlayerMessage& message, PlatformSend send) {
  const uint32_t left = call.WaitLeftMs();
  Answer answer = 0;
  if (left == 0 || !send(call.window, message.message, message.wParam, message.lParam, left, &answer)) {
    return std::nullopt;
  }
  return answer;
}

}  // namespace

std::optional<int32_t> Send(const PlayerCall& call, const PlayerMessage& message) {
  return SendWithin<int32_t>(call, message, platform::SendToWindow);
}

std::optional<std::vector<int32_t>> SendEach(const PlayerCall& call, const std::vector<PlayerMessage>& messages) {
  std::vector<int32_t> answers;
  for (const PlayerMessage& message : messages) {
    const std::optional<int32_t> answer = Send(call, message);
    if (!answer) return std::nullopt;
    answers.push_back(*answer);
  }
  return answers;
}

std::optional<uint64_t> SendForAddress(const PlayerCall& call, const PlayerMessage& message) {
  return SendWithin<uint64_t>(call, message, platform::SendForAddress);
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
