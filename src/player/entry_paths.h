// The path of one entry's file as the player keeps it in its memory, in
// UTF-16 and in the system's code page, each asked for at most once: the
// procedures that need it several times in one call (a tag after the path,
// several tags) send each question once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "player/player_call.h"

namespace nowplay {

class EntryPaths {
 public:
  // The entry at the 0-based `position`, which is in the player's list.
  EntryPaths(const PlayerCall& player, int32_t position) : player_(player), position_(position) {}

  int32_t position() const { return position_; }

  // As AskTextInPlayerMemory and AskCodePageTextInPlayerMemory give it,
  // asked the first time (QueryEntryPathWide, QueryEntryPath).
  const std::optional<std::u16string>& Wide();
  const std::optional<std::string>& CodePage();

 private:
  const PlayerCall& player_;
  const int32_t position_;
  bool wideAsked_ = false;
  bool codePageAsked_ = false;
  std::optional<std::u16string> wide_;
  std::optional<std::string> codePage_;
};

}  // namespace nowplay
