// The names of the player's entries, as its list shows them: for ENTRYNAME,
// and for FIND, which goes through the whole list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/player_call.h"
#include "player/player_memory.h"

namespace nowplay {

// Each entry's name from the player's memory, through one opening of its
// process; from the entry on whose name the memory does not give (a player
// that does not tell where, or whose memory this library cannot read), from
// its playlist file instead: the title of the entry's "#EXTINF:" line, the
// file written and read once for all entries.
class EntryNames {
 public:
  explicit EntryNames(const PlayerCall& player) : player_(player), memory_(player) {}

  // The name of the entry at the 0-based `position`, which is in the list,
  // in UTF-16; empty where neither route gives one. Nothing when the player
  // did not answer.
  std::optional<std::u16string> At(int32_t position);

 private:
  bool ReadFile();

  const PlayerCall& player_;
  PlayerMemory memory_;
  bool fromMemory_ = true;
  std::optional<std::vector<std::string>> fileTitles_;  // in the code page, once read
};

}  // namespace nowplay
