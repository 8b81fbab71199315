// What a now-playing line needs beyond the title: the place in the
// playlist, the track's format and its elapsed time, each answered by the
// player itself. They ignore their argument, as FILEINFO does.
#include <cstdint>
#include <utility>

#include "host/procedure.h"
#include "player/messages.h"
#include "player/session_values.h"

namespace nowplay {
namespace {

// "position count", the position counting from 1: "0 0" for an empty list.
// The place does not depend on the title, which may hide its numbers.
bool ListPlace(const PlayerCall& player, char* data) {
  const std::optional<std::vector<int32_t>> answers = SendEach(player, {QueryListPosition, QueryListLength});
  if (!answers) return false;
  const auto [position, length] = std::pair((*answers)[0], (*answers)[1]);
  NumbersReply(data, {length == 0 ? 0 : EntryNumber(position), length});
  return true;
}

// "bitrate samplerate channels": kbps, kHz and the channel count.
bool TrackFormat(const PlayerCall& player, char* data) {
  const std::optional<std::vector<int32_t>> answers = SendEach(player, {QueryBitrate, QuerySampleRate, QueryChannels});
  if (!answers) return false;
  NumbersReply(data, *answers);
  return true;
}

// "elapsed length" in seconds: the elapsed time rounded down, -1 when the
// player has none; the length as FILEINFO gives it.
bool TrackTime(const PlayerCall& player, char* data) {
  const std::optional<std::vector<int32_t>> answers = SendEach(player, {QueryTrackPosition, QueryOutputTime});
  if (!answers) return false;
  const auto [milliseconds, length] = std::pair((*answers)[0], (*answers)[1]);
  NumbersReply(data, {milliseconds < 0 ? -1 : milliseconds / 1000, length});
  return true;
}

// The same from the session, its elapsed time brought up to now.
bool SessionTrackTime(SessionCall& session, char* data) {
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return false;
  const int64_t elapsed = ElapsedTicks(*playback) / kTicksPerSecond;
  NumbersReply(data, {static_cast<int32_t>(elapsed), static_cast<int32_t>(LengthSeconds(*playback))});
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(PLAYLIST) { return RunProcedure(noPause, data, Gate::StoppedToo, ListPlace); }
NOWPLAY_PROCEDURE(TRACKFORMAT) { return RunProcedure(noPause, data, Gate::PlayingOnly, TrackFormat); }
NOWPLAY_PROCEDURE(TRACKTIME) { return RunProcedure(noPause, data, Gate::PlayingOnly, TrackTime, SessionTrackTime); }
