// What the procedures answer from the system's media session, worked out
// from what it tells: pure, so that every procedure answers alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace nowplay {

// The session's state as Winamp's QueryIsPlaying answers it: 1 playing,
// 3 paused, 0 for every other state (stopped).
int32_t PlayingOf(platform::MediaStatus status);

// The song's length in whole seconds; -1 where the app tells none.
int64_t LengthSeconds(const platform::MediaPlayback& playback);

// How far the song has played, in 100-nanosecond ticks from its start:
// where it plays, brought up from the app's last update to the reading at
// the app's speed; within 0 and the length.
int64_t ElapsedTicks(const platform::MediaPlayback& playback);
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;

// The app's short name from its id: the part after the last '!' of a
// packaged app's, the file name without ".exe" of a program's.
std::string AppShortName(const std::string& app);

// "Artist - Title", or the title alone where there is no artist.
std::string SongDisplayName(const platform::MediaSong& song);

// The song's tag `name` (artist, title, album, albumartist, genre, track,
// in any case); empty for any other.
std::string SongTag(const platform::MediaSong& song, std::string_view name);

}  // namespace nowplay
