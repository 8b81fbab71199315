// The path of the playlist entry being played, read from the player's own
// memory, where the player keeps every entry's path in UTF-16 and tells
// where: every character of it, and nothing written to disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "player/player_call.h"

namespace nowplay {

// Longest path read, in UTF-16 units: more can never show in a reply.
constexpr uint32_t kLongestPlayerPath = 2048;

// The NUL-terminated path at `address` (the player's answer to
// QueryEntryPathWide) in the process of the call's window, in the client's
// text. Nothing when the player does not know the question (0 or 1), the
// process cannot be opened or holds addresses this library cannot take, a
// read fails before the NUL, there is no NUL within kLongestPlayerPath
// units, or the path is empty: a path is never answered cut.
std::optional<std::string> PathInPlayerMemory(const PlayerCall& player, uint64_t address);

}  // namespace nowplay
