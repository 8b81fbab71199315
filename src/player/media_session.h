// One procedure call's hold on the system's media session, the other
// source of an answer where no Winamp window can be asked: opened once,
// within the call's one wait limit, and closed with the call. What the
// session tells is asked at most once a call.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "player/player_call.h"

namespace nowplay {

class SessionCall {
 public:
  // Opens the current session, its texts in `text`, within what is left of
  // `call`'s wait, starting the wait where no window started it.
  SessionCall(PlayerCall& call, platform::TextForm text);
  ~SessionCall() { platform::CloseMediaSession(session_); }
  SessionCall(const SessionCall&) = delete;
  SessionCall& operator=(const SessionCall&) = delete;

  platform::MediaOpening Opening() const { return opening_; }

  // What the session tells; nothing when it did not answer in time.
  const std::optional<platform::MediaPlayback>& Playback();
  const std::optional<platform::MediaSong>& Song();

  // Whether the app took the press; nothing when it did not answer in time.
  std::optional<bool> Press(platform::MediaPress press, int64_t value = 0);

 private:
  const PlayerCall& call_;
  platform::MediaOpening opening_ = platform::MediaOpening::None;
  platform::MediaSession session_ = nullptr;
  std::optional<platform::MediaPlayback> playback_;
  std::optional<platform::MediaSong> song_;
  bool playbackAsked_ = false;
  bool songAsked_ = false;
};

}  // namespace nowplay
