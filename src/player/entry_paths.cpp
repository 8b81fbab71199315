/*
 * Caches each form of an entry's path after it is first asked for, a missing or empty answer
 * included.
 */
#include "player/entry_paths.h"

#include <utility>

#include "player/messages.h"
#include "player/player_memory.h"

namespace nowplay {

const std::optional<std::u16string>& EntryPaths::Wide() {
  // std::exchange marks the form as asked and yields false only the first time, so the message
  // goes out once.
  if (!std::exchange(wideAsked_, true)) wide_ = AskTextInPlayerMemory(player_, QueryEntryPathWide(position_));
  return wide_;
}

const std::optional<std::string>& EntryPaths::CodePage() {
  if (!std::exchange(codePageAsked_, true)) {
    codePage_ = AskCodePageTextInPlayerMemory(player_, QueryEntryPath(position_));
  }
  return codePage_;
}

}  // namespace nowplay
