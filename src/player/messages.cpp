/*
 * Sends to the player's window, with every wait bounded by what is left of the call's single
 * limit: the Send variants differ only in the platform call they wrap, while SendEach and the
 * title readers apply the same rule.
 */
#include "player/messages.h"

namespace nowplay {

namespace {

// What `send(timeoutMs, &answer)` yields within what is left of the call's
// wait limit.
template <typename Answer, typename PlatformSend>
std::optional<Answer> WithinWaitLeft(const PlayerCall& call, PlatformSend send) {
  const uint32_t left = call.WaitLeftMs();
  Answer answer = 0;
  // Once the limit is spent nothing is sent: with a 250 ms limit and 260 ms already waited,
  // WaitLeftMs gives 0 and the result is nothing.
  if (left == 0 || !send(left, &answer)) return std::nullopt;
  return answer;
}

}  // namespace

std::optional<int32_t> Send(const PlayerCall& call, const PlayerMessage& message) {
  // The lambda adapts the platform call to the (timeout, answer) form that WithinWaitLeft expects.
  return WithinWaitLeft<int32_t>(call, [&](uint32_t timeoutMs, int32_t* answer) {
    return platform::SendToWindow(call.window, message.message, message.wParam, message.lParam, timeoutMs, answer);
  });
}

std::optional<uint64_t> SendForAddress(const PlayerCall& call, const PlayerMessage& message) {
  return WithinWaitLeft<uint64_t>(call, [&](uint32_t timeoutMs, uint64_t* answer) {
    return platform::SendForAddress(call.window, message.message, message.wParam, message.lParam, timeoutMs, answer);
  });
}

std::optional<int32_t> SendRequest(const PlayerCall& call, int32_t request, uint64_t address) {
  return WithinWaitLeft<int32_t>(call, [&](uint32_t timeoutMs, int32_t* answer) {
    // The block's address travels as wParam and the request number as lParam.
    return platform::SendAddressToWindow(call.window, kUserMessage, address, request, timeoutMs, answer);
  });
}

std::optional<int32_t> SendCopyData(const PlayerCall& call, uint32_t kind, const void* bytes, uint32_t size) {
  return WithinWaitLeft<int32_t>(call, [&](uint32_t timeoutMs, int32_t* answer) {
    return platform::SendCopyData(call.window, kind, bytes, size, timeoutMs, answer);
  });
}

std::optional<std::vector<int32_t>> SendEach(const PlayerCall& call, const std::vector<PlayerMessage>& messages) {
  std::vector<int32_t> answers;
  for (const PlayerMessage& message : messages) {
    const std::optional<int32_t> answer = Send(call, message);
    // The first unanswered message ends the sequence; answers already collected are dropped, and
    // the later messages are not sent.
    if (!answer) return std::nullopt;
    answers.push_back(*answer);
  }
  return answers;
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
