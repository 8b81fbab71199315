// One procedure call's hold on the player: the window its status check
// found and its own wait limit. It lives in the call and is handed to
// whatever sends for it, so that another call cannot move this call's limit
// or change its window: while a message waits, the client's thread still
// handles what is sent to its own windows, and a handler there may call the
// library again; the client may also call from two threads at once.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace nowplay {

// How long one procedure call waits for the player, over all its messages
// together. The client calls the library on its own window thread, which
// stands still for as long as the player keeps it waiting.
constexpr uint32_t kPlayerWaitLimitMs = 3000;
// The same when the client's no-pause flag says that it is in a routine the
// library must not hold up.
constexpr uint32_t kNoPauseWaitLimitMs = 250;

struct PlayerCall {
  // `noPause`: the procedure's no-pause argument.
  explicit PlayerCall(int32_t noPause) : waitLimitMs(noPause != 0 ? kNoPauseWaitLimitMs : kPlayerWaitLimitMs) {}

  // Starts the wait limit; CheckPlayer does, once it has found the player.
  void StartWait() { waitStartMs = platform::MillisecondsNow(); }

  // What is left of the wait limit; 0 once it is spent.
  uint32_t WaitLeftMs() const {
    const uint32_t waited = platform::MillisecondsNow() - waitStartMs;
    return waited < waitLimitMs ? waitLimitMs - waited : 0;
  }

  // PlayerWindow: the player's main window as this call's CheckPlayer found
  // it, or nullptr. Every message of the call goes here. (The one value that
  // outlives a call is the client's text, host/client_text.h.)
  platform::Window window = nullptr;
  // What the status check's QueryIsPlaying answered: 1 playing, 3 paused,
  // anything else stopped.
  int32_t playing = 0;
  const uint32_t waitLimitMs;
  uint32_t waitStartMs = 0;
};

}  // namespace nowplay
