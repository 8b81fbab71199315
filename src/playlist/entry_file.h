// An entry's full path, as ENTRYFILE answers it: for ENTRYFILE, and for the
// now-playing line.
#pragma once

#include <optional>
#include <string>

#include "player/entry_paths.h"
#include "player/player_call.h"

namespace nowplay {

// The path of the entry that `paths` holds, in the client's text, from the
// player's memory or, where the player does not give it there, from its
// playlist file, made full. Nothing when the player did not answer.
std::optional<std::string> EntryFilePath(const PlayerCall& player, EntryPaths& paths);

}  // namespace nowplay
