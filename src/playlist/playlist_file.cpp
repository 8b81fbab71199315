#include "playlist/playlist_file.h"

#include <cstring>
#include <vector>

#include "playlist/entry_path.h"
#include "playlist/playlist_candidates.h"
#include "player/messages.h"

namespace nowplay {

namespace {

constexpr char kTrackInformation[] = "#EXTINF:";

// "#EXTINF:200,Artist - Song" keeps "Artist - Song"; a line without ','
// keeps nothing. The title's room is reused from line to line, as a long
// list has a line like this for every entry.
void KeepTitle(const char* trackInformation, std::string& title) {
  const char* comma = std::strchr(trackInformation, ',');
  title.assign(comma != nullptr ? WithoutLineFeed(comma + 1) : std::string_view());
}

}  // namespace

PlaylistEntry FindEntry(TextFile& file, int32_t index) {
  if (index < 0) return {};
  char line[kLineCapacity];
  std::string title;
  for (int32_t entry = 0; !file.Failed();) {
    size_t length = 0;
    if (!file.ReadLine(line, sizeof line, &length)) break;
    if (line[length - 1] != '\n') file.SkipRestOfLine();
    if (line[0] == '#') {
      if (std::strncmp(line, kTrackInformation, sizeof kTrackInformation - 1) == 0) KeepTitle(line, title);
      continue;
    }
    if (entry == index) return {line, title};
    title.clear();
    ++entry;
  }
  return {};
}

PlaylistBefore PlaylistBefore::At(const char* path) {
  PlaylistBefore before{};
  before.state = platform::StampAtPath(path, &before.stamp);
  return before;
}

bool PlaylistBefore::RewrittenAs(const platform::FileStamp& now) const {
  switch (state) {
    case platform::PathState::Absent: return true;
    case platform::PathState::File: return now != stamp;
    case platform::PathState::Unknown: return false;
  }
  return false;
}

namespace {

// The entry from the file at `path` when the player wrote it during the
// call; nothing when it did not. The file's stamp is taken again after
// reading: a file rewritten meanwhile may have given a cut line.
std::optional<PlaylistEntry> EntryIfWritten(const std::string& path, const PlaylistBefore& before, int32_t index) {
  platform::File file = platform::OpenForReading(path.c_str());
  if (file == nullptr) return std::nullopt;
  std::optional<PlaylistEntry> entry;
  platform::FileStamp opened, read;
  if (platform::ReadFileStamp(file, &opened) && before.RewrittenAs(opened)) {
    TextFile text(file);
    entry = FindEntry(text, index);
    if (!platform::ReadFileStamp(file, &read) || read != opened) *entry = {};
  }
  platform::CloseFile(file);
  return entry;
}

}  // namespace

std::optional<PlaylistEntry> ReadPlaylistEntry(const PlayerCall& player, std::optional<int32_t> position) {
  const std::vector<std::string> candidates = PlaylistCandidates();
  if (candidates.empty()) return PlaylistEntry{};
  // The file is the player's own saved playlist: it is only ever read. What
  // the player did not write during this call may be stale, and is not used.
  std::vector<PlaylistBefore> before;
  for (const std::string& path : candidates) before.push_back(PlaylistBefore::At(path.c_str()));
  // A player that did not answer may be half way through writing the file.
  const std::optional<int32_t> current = Send(player, WritePlaylist);
  if (!current) return std::nullopt;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (std::optional<PlaylistEntry> entry = EntryIfWritten(candidates[i], before[i], position.value_or(*current))) {
      entry->line = FullEntryPath(entry->line, candidates[i]);
      return entry;
    }
  }
  return PlaylistEntry{};
}

}  // namespace nowplay
