// A tag of an entry's file ("artist", "album", "year", ...), as the player's
// reader for the file's format answers it: TAG, and the now-playing line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/entry_paths.h"
#include "player/player_call.h"
#include "player/player_request.h"

namespace nowplay {

// The tag `name` (IsTagName) of the file of the entry that `paths` holds,
// in the client's text. Asked in UTF-16 with the path the player keeps in
// UTF-16; where it keeps none or does not know that request, in the code
// page with the path it keeps there. Empty where neither gives a value, or
// no request can be made; nothing when the player did not answer.
// `requests` is the call's one block.
std::optional<std::string> EntryTag(PlayerRequests& requests, EntryPaths& paths, std::string_view name);

}  // namespace nowplay
