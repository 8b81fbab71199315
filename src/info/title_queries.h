// Cutting the player's window title, which reads like
// "12. Artist - Song - Winamp": the entry number, a '.', the display name,
// and a trailing part after the last '-'.
#pragma once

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

}  // namespace nowplay
