// The words of a search through the player's list, and whether a name holds
// each of them. Names and words come in UTF-16 already in one case: case is
// mapped by the system, at the edge; here it is plain comparison.
#pragma once

#include <string_view>
#include <vector>

namespace nowplay {

// The words of `text`, separated by blanks (spaces and tabs).
std::vector<std::u16string_view> SplitWords(std::u16string_view text);

// Whether each of `words` stands somewhere in `name`.
bool HoldsEveryWord(std::u16string_view name, const std::vector<std::u16string_view>& words);

}  // namespace nowplay
