// The remote: volume, seek, shuffle and repeat. Each reads its argument
// after the status check and answers "ERR 4", sending nothing more, when the
// argument is not one it takes. The volume, shuffle and repeat work on a
// stopped or paused player too; a seek needs a track that plays. Another
// player, through the system's media session, seeks, shuffles and repeats
// alike; its volume is the system's matter, not the library's.
#include <algorithm>
#include <climits>

#include "host/argument.h"
#include "host/procedure.h"
#include "player/messages.h"
#include "player/session_values.h"
#include "player/volume_level.h"

namespace nowplay {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;

// Asks (empty), sets a percent ("N", over 100 is 100) or steps from the
// current one ("+N", "-N", held within 0 to 100); answers the percent of
// the level the player has then.
bool Volume(const PlayerCall& player, char* data) {
  const std::string_view argument = TrimmedArgument(data);
  const std::optional<NumberArgument> number = ReadNumberArgument(argument);
  if (!argument.empty() && !number) return ArgumentNotTakenReply(data);
  int32_t level = 0;
  if (!number || number->step) {
    const std::optional<int32_t> current = Send(player, QueryVolume);
    if (!current) return false;
    level = *current;
  }
  if (number) {
    const int64_t from = number->step ? PercentOfLevel(level) : 0;
    level = LevelOfPercent(static_cast<int32_t>(std::clamp<int64_t>(from + number->value, 0, 100)));
    if (!Send(player, SetVolume(level))) return false;
  }
  NumbersReply(data, {PercentOfLevel(level)});
  return true;
}

// Where a seek to `number` goes from `fromMs`, where it plays: "N" seconds
// from the track's start, or "+N" / "-N" seconds from there; in
// milliseconds, within 0 and `lastMs`.
int64_t SeekTargetMs(const NumberArgument& number, int64_t fromMs, int64_t lastMs) {
  return std::clamp<int64_t>((number.step ? fromMs : 0) + number.value * kMillisecondsPerSecond, 0, lastMs);
}

// Jumps as SeekTargetMs says; leaves the buffer as the client passed it, as
// the buttons do.
bool Seek(const PlayerCall& player, char* data) {
  const std::optional<NumberArgument> number = ReadNumberArgument(TrimmedArgument(data));
  if (!number) return ArgumentNotTakenReply(data);
  int32_t from = 0;
  if (number->step) {
    const std::optional<int32_t> position = Send(player, QueryTrackPosition);  // -1: none
    if (!position) return false;
    from = std::max(*position, 0);
  }
  return Send(player, SeekTo(static_cast<int32_t>(SeekTargetMs(*number, from, INT32_MAX)))).has_value();
}

// The same for the session, from the time TRACKTIME gives, within the song.
bool SeekSession(SessionCall& session, char* data) {
  const std::optional<NumberArgument> number = ReadNumberArgument(TrimmedArgument(data));
  if (!number) return ArgumentNotTakenReply(data);
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return false;
  const int64_t length = LengthSeconds(*playback);
  const int64_t lastMs = length < 0 ? INT64_MAX / kTicksPerMillisecond : length * kMillisecondsPerSecond;
  const int64_t targetMs = SeekTargetMs(*number, ElapsedTicks(*playback) / kTicksPerMillisecond, lastMs);
  const int64_t ticks = playback->startTicks + targetMs * kTicksPerMillisecond;
  return session.Press(platform::MediaPress::Position, ticks).has_value();
}

// Asks, sets or toggles a player's switch; answers 1 or 0, the state after
// the call.
bool Switched(const PlayerCall& player, char* data, const PlayerMessage& query, PlayerMessage (*set)(bool)) {
  const std::optional<Switch> wanted = ReadSwitch(TrimmedArgument(data));
  if (!wanted) return ArgumentNotTakenReply(data);
  bool on = *wanted == Switch::On;
  if (*wanted == Switch::Ask || *wanted == Switch::Toggle) {
    const std::optional<int32_t> state = Send(player, query);
    if (!state) return false;
    on = (*state != 0) != (*wanted == Switch::Toggle);
  }
  if (*wanted != Switch::Ask && !Send(player, set(on))) return false;
  NumbersReply(data, {on ? 1 : 0});
  return true;
}

// The session's switch, as `told` reads it from how it plays (nothing where
// the app tells none, and the reply is then empty), set by `press` with
// the value `valueFor` gives; answers the state after the call: the one
// asked for where the app took it, else the one it had.
template <typename Told, typename ValueFor>
bool SwitchedSession(SessionCall& session, char* data, Told told, platform::MediaPress press, ValueFor valueFor) {
  const std::optional<Switch> wanted = ReadSwitch(TrimmedArgument(data));
  if (!wanted) return ArgumentNotTakenReply(data);
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return false;
  const std::optional<bool> was = told(*playback);
  if (!was) {
    TextReply(data, "");
    return true;
  }
  bool on = *was;
  if (*wanted != Switch::Ask) {
    const bool asked = *wanted == Switch::Toggle ? !*was : *wanted == Switch::On;
    const std::optional<bool> taken = session.Press(press, valueFor(asked));
    if (!taken) return false;
    if (*taken) on = asked;
  }
  NumbersReply(data, {on ? 1 : 0});
  return true;
}

std::optional<bool> ShuffleOf(const platform::MediaPlayback& playback) {
  if (playback.shuffle < 0) return std::nullopt;
  return playback.shuffle != 0;
}

// Repeating one track counts as on; on repeats the list.
std::optional<bool> RepeatOf(const platform::MediaPlayback& playback) {
  if (playback.repeat == platform::MediaRepeat::Unknown) return std::nullopt;
  return playback.repeat != platform::MediaRepeat::None;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(VOLUME) { return RunProcedure(noPause, data, Gate::StoppedToo, Volume); }
NOWPLAY_PROCEDURE(TRACKSEEK) { return RunProcedure(noPause, data, Gate::PlayingOnly, Seek, SeekSession); }

NOWPLAY_PROCEDURE(SHUFFLE) {
  return RunProcedure(
      noPause, data, Gate::StoppedToo,
      [](const PlayerCall& player, char* reply) { return Switched(player, reply, QueryShuffle, SetShuffle); },
      [](SessionCall& session, char* reply) {
        return SwitchedSession(session, reply, ShuffleOf, platform::MediaPress::Shuffle,
                               [](bool on) { return int64_t{on ? 1 : 0}; });
      });
}

NOWPLAY_PROCEDURE(REPEAT) {
  return RunProcedure(
      noPause, data, Gate::StoppedToo,
      [](const PlayerCall& player, char* reply) { return Switched(player, reply, QueryRepeat, SetRepeat); },
      [](SessionCall& session, char* reply) {
        return SwitchedSession(session, reply, RepeatOf, platform::MediaPress::Repeat, [](bool on) {
          return static_cast<int64_t>(on ? platform::MediaRepeat::List : platform::MediaRepeat::None);
        });
      });
}
