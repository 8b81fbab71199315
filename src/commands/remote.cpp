// The remote: volume, seek, shuffle and repeat. Each reads its argument
// after the status check and answers "ERR 4", sending nothing more, when the
// argument is not one it takes. The volume, shuffle and repeat work on a
// stopped or paused player too; a seek needs a track that plays.
#include <algorithm>
#include <climits>

#include "host/argument.h"
#include "player/volume_level.h"
#include "host/procedure.h"
#include "player/messages.h"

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

// Jumps to "N" seconds from the track's start, or "+N" / "-N" seconds from
// where it plays; leaves the buffer as the client passed it, as the buttons
// do.
bool Seek(const PlayerCall& player, char* data) {
  const std::optional<NumberArgument> number = ReadNumberArgument(TrimmedArgument(data));
  if (!number) return ArgumentNotTakenReply(data);
  int64_t from = 0;
  if (number->step) {
    const std::optional<int32_t> position = Send(player, QueryTrackPosition);  // -1: none
    if (!position) return false;
    from = std::max(*position, 0);
  }
  const int64_t target = std::clamp<int64_t>(from + number->value * kMillisecondsPerSecond, 0, INT32_MAX);
  return Send(player, SeekTo(static_cast<int32_t>(target))).has_value();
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

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(VOLUME) { return RunProcedure(noPause, data, Gate::StoppedToo, Volume); }
NOWPLAY_PROCEDURE(TRACKSEEK) { return RunProcedure(noPause, data, Gate::PlayingOnly, Seek); }

NOWPLAY_PROCEDURE(SHUFFLE) {
  return RunProcedure(noPause, data, Gate::StoppedToo, [](const PlayerCall& player, char* reply) {
    return Switched(player, reply, QueryShuffle, SetShuffle);
  });
}

NOWPLAY_PROCEDURE(REPEAT) {
  return RunProcedure(noPause, data, Gate::StoppedToo, [](const PlayerCall& player, char* reply) {
    return Switched(player, reply, QueryRepeat, SetRepeat);
  });
}
