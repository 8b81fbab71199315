/*
 * Works out what the procedures answer from a media session's playback and song, with no state of
 * its own: a playing code, the length and elapsed time from tick counts, an app's short name, a
 * display name and single tags.
 */
#include "player/session_values.h"

#include <algorithm>

#include "text/same_word.h"
#include "text/decimal.h"

namespace nowplay {

using platform::MediaStatus;

int32_t PlayingOf(MediaStatus status) {
  return status == MediaStatus::Playing ? 1 : status == MediaStatus::Paused ? 3 : 0;
}

namespace {

int64_t LengthTicks(const platform::MediaPlayback& playback) { return playback.endTicks - playback.startTicks; }

// More than any song plays between two of its app's updates; held there,
// the time since times the speed cannot overflow.
constexpr int64_t kLongestSinceUpdate = 1000LL * 24 * 3600 * kTicksPerSecond;

}  // namespace

int64_t LengthSeconds(const platform::MediaPlayback& playback) {
  const int64_t length = LengthTicks(playback);
  return length > 0 ? length / kTicksPerSecond : -1;
}

int64_t ElapsedTicks(const platform::MediaPlayback& playback) {
  int64_t elapsed = playback.positionTicks - playback.startTicks;
  if (playback.status == MediaStatus::Playing) {
    // The time since the update is held between 0 and the bound, and divided by 1000 before the
    // multiply: at a rate of 1000 per mille, 5000000 ticks since the update add 5000000, and up to
    // 999 ticks are dropped.
    const int64_t since = std::clamp<int64_t>(playback.ticksSinceUpdate, 0, kLongestSinceUpdate);
    elapsed += since / 1000 * playback.ratePerMille;
  }
  const int64_t length = LengthTicks(playback);
  // Where the app tells no length, only the lower bound of 0 applies.
  return std::clamp<int64_t>(elapsed, 0, length > 0 ? length : INT64_MAX);
}

std::string AppShortName(const std::string& app) {
  // A packaged app's id such as "Pkg_abc!App" gives "App".
  const size_t bang = app.rfind('!');
  if (bang != std::string::npos) return app.substr(bang + 1);
  // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole id is kept:
  // "Player.EXE" gives stem 6 and "Player".
  std::string name = app.substr(app.find_last_of("\\/") + 1);
  constexpr std::string_view kProgram = ".exe";
  // A name of four characters or fewer gives stem 0, which keeps ".exe" itself whole.
  const size_t stem = name.size() - std::min(name.size(), kProgram.size());
  if (stem > 0 && SameWord(std::string_view(name).substr(stem), kProgram)) name.resize(stem);
  return name;
}

std::string SongDisplayName(const platform::MediaSong& song) {
  if (song.artist.empty()) return song.title;
  return song.title.empty() ? song.artist : song.artist + " - " + song.title;
}

std::string SongTag(const platform::MediaSong& song, std::string_view name) {
  if (SameWord(name, "artist")) return song.artist;
  if (SameWord(name, "title")) return song.title;
  if (SameWord(name, "album")) return song.album;
  if (SameWord(name, "albumartist")) return song.albumArtist;
  // A track number of 0 or below counts as none.
  if (SameWord(name, "track")) return song.track > 0 ? Decimal(song.track) : std::string();
  if (!SameWord(name, "genre")) return std::string();
  std::string genres;
  // Genres are joined with ", ", with no separator before the first.
  for (const std::string& genre : song.genres) genres += (genres.empty() ? "" : ", ") + genre;
  return genres;
}

}  // namespace nowplay
