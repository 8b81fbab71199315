// Which entry of the player's list a script means: ENTRYFILE, ENTRYNAME
// and TAG read it alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "player/player_call.h"

namespace nowplay {

// Empty: the current entry; "N": entry N, counting from 1; "+N" / "-N": N
// entries after or before the current one.
struct EntryChoice {
  bool fromCurrent;
  int64_t number;  // the step from the current entry, or the entry's number
};

// The choice `argument` (without blanks around it) makes; nothing when it
// is none of the forms.
std::optional<EntryChoice> ReadEntryChoice(std::string_view argument);

// The chosen entry's 0-based position, asking the current one (when the
// choice counts from it) and the number of entries; -1 for an entry
// outside the list, or any entry counted from the current one when none is
// current. Nothing when the player did not answer.
std::optional<int32_t> ChosenEntryPosition(const PlayerCall& player, const EntryChoice& choice);

}  // namespace nowplay
