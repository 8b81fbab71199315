/*
 * Wraps a media session opened within the call's wait; playback and song are read at most once and
 * cached, while each press is sent anew, all drawing on that same wait.
 */
#include "player/media_session.h"

#include <utility>

namespace nowplay {

namespace {

PlayerCall& Started(PlayerCall& call) {
  // CheckPlayer starts the wait only once it has found a window, so a null window means no wait
  // has begun; a set window keeps its running limit rather than restarting it.
  if (call.window == nullptr) call.StartWait();
  return call;
}

}  // namespace

SessionCall::SessionCall(PlayerCall& call, platform::TextForm text) : call_(Started(call)) {
  session_ = platform::OpenMediaSession(text, call_.WaitLeftMs(), &opening_);
}

const std::optional<platform::MediaPlayback>& SessionCall::Playback() {
  if (!std::exchange(playbackAsked_, true)) {
    platform::MediaPlayback playback;
    // A failed read leaves playback_ empty, and since it is marked as asked it is not tried again.
    if (platform::ReadMediaPlayback(session_, call_.WaitLeftMs(), &playback)) playback_ = std::move(playback);
  }
  return playback_;
}

const std::optional<platform::MediaSong>& SessionCall::Song() {
  if (!std::exchange(songAsked_, true)) {
    platform::MediaSong song;
    if (platform::ReadMediaSong(session_, call_.WaitLeftMs(), &song)) song_ = std::move(song);
  }
  return song_;
}

std::optional<bool> SessionCall::Press(platform::MediaPress press, int64_t value) {
  bool taken = false;
  if (!platform::PressMedia(session_, press, value, call_.WaitLeftMs(), &taken)) return std::nullopt;
  return taken;
}

}  // namespace nowplay
