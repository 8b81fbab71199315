/*
 * Gives entry names from the player's memory until the memory once gives an empty name; from then
 * on, every name comes from titles read from the playlist file, which is kept after its first
 * reading.
 */
#include "playlist/entry_names.h"

#include "host/client_text.h"
#include "player/messages.h"
#include "playlist/playlist_file.h"

namespace nowplay {

std::optional<std::u16string> EntryNames::At(int32_t position) {
  if (fromMemory_) {
    std::optional<std::u16string> name = memory_.Ask(QueryEntryTitleWide(position));
    // A missing answer is passed on without switching routes; only an empty name switches.
    if (!name || !name->empty()) return name;
    fromMemory_ = false;
  }
  if (!fileTitles_ && !ReadFile()) return std::nullopt;
  const size_t index = static_cast<size_t>(position);
  // A position past the file's titles answers empty.
  return index < fileTitles_->size() ? CodePageToUtf16((*fileTitles_)[index]) : std::u16string();
}

bool EntryNames::ReadFile() {
  std::vector<std::string> titles;
  int32_t current = -1;
  const std::optional<std::string> path = VisitPlaylist(player_, &current, [&titles](int32_t, const PlaylistEntry& entry) {
    titles.push_back(entry.title);
    return true;
  });
  if (!path) return false;
  // An empty path means the file was not written during the call, or changed while it was read, so
  // its titles are dropped. The empty list is still kept, so the file is not asked for again.
  if (path->empty()) titles.clear();
  fileTitles_ = std::move(titles);
  return true;
}

}  // namespace nowplay
