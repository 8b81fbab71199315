// The current entry's name: from the player's list where it gives it, else
// cut from the player's window title, which reads like
// "12. Artist - Song - Winamp": the entry number, a '.', the display name,
// and a trailing part after the last '-'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "player/player_call.h"

namespace nowplay {

// The leading token before the first '.' (leading '.' skipped), cut in
// place; an empty text when the title has none.
const char* CutEntryNumber(char* title);

// The display name, cut in place: the text after the first '.'-token (with
// further '.' right there skipped) to the end of the title, with trailing
// '-' dropped and everything from the last remaining '-' on discarded. A
// part with no '-' after its first character is the whole part (trailing
// '-' dropped); no part at all is empty.
const char* CutDisplayName(char* title);

// DISPNAME's answer for the entry at the 0-based `position`, the current
// one: its title as the player's list shows it, with a space before and
// after it; where the player gives none (or no entry is current), the name
// cut from the window title. Nothing when the player did not answer.
std::optional<std::string> DisplayNameOf(const PlayerCall& player, int32_t position);

}  // namespace nowplay
