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

void VisitEntries(TextFile& file, const EntryVisit& visit) {
  char line[kLineCapacity];
  PlaylistEntry entry;
  for (int32_t index = 0; !file.Failed();) {
    size_t length = 0;
    if (!file.ReadLine(line, sizeof line, &length)) break;
    if (line[length - 1] != '\n') file.SkipRestOfLine();
    if (line[0] == '#') {
      if (std::strncmp(line, kTrackInformation, sizeof kTrackInformation - 1) == 0) KeepTitle(line, entry.title);
      continue;
    }
    entry.line = line;  // up to a NUL, as the reply would end there
    if (!visit(index, entry)) return;
    entry.title.clear();
    ++index;
  }
}

PlaylistEntry FindEntry(TextFile& file, int32_t index) {
  PlaylistEntry found;
  if (index < 0) return found;
  VisitEntries(file, [&](int32_t at, const PlaylistEntry& entry) {
    if (at == index) found = entry;
    return at < index;
  });
  return found;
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

// Hands the entries of the file at `path` to `visit` when the player wrote
// it during the call; nothing when it did not. True when the file did not
// change while it was read: the stamp is taken again after reading, as a
// file rewritten meanwhile may have given cut lines.
std::optional<bool> VisitIfWritten(const std::string& path, const PlaylistBefore& before, const EntryVisit& visit) {
  platform::File file = platform::OpenForReading(path.c_str());
  if (file == nullptr) return std::nullopt;
  std::optional<bool> unchanged;
  platform::FileStamp opened, read;
  if (platform::ReadFileStamp(file, &opened) && before.RewrittenAs(opened)) {
    TextFile text(file);
    VisitEntries(text, visit);
    unchanged = platform::ReadFileStamp(file, &read) && read == opened;
  }
  platform::CloseFile(file);
  return unchanged;
}

}  // namespace

std::optional<std::string> VisitPlaylist(const PlayerCall& player, int32_t* current, const EntryVisit& visit) {
  const std::vector<std::string> candidates = PlaylistCandidates();
  if (candidates.empty()) return std::string();
  // The file is the player's own saved playlist: it is only ever read. What
  // the player did not write during this call may be stale, and is not used.
  std::vector<PlaylistBefore> before;
  for (const std::string& path : candidates) before.push_back(PlaylistBefore::At(path.c_str()));
  // A player that did not answer may be half way through writing the file.
  const std::optional<int32_t> answer = Send(player, WritePlaylist);
  if (!answer) return std::nullopt;
  *current = *answer;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (const std::optional<bool> unchanged = VisitIfWritten(candidates[i], before[i], visit)) {
      return *unchanged ? candidates[i] : std::string();
    }
  }
  return std::string();
}

std::optional<PlaylistEntry> ReadPlaylistEntry(const PlayerCall& player, std::optional<int32_t> position) {
  int32_t current = -1;
  PlaylistEntry found;
  const std::optional<std::string> path = VisitPlaylist(player, &current, [&](int32_t index, const PlaylistEntry& entry) {
    const int32_t wanted = position.value_or(current);
    if (index == wanted) found = entry;
    return index < wanted;
  });
  if (!path) return std::nullopt;
  if (path->empty()) return PlaylistEntry{};
  found.line = FullEntryPath(found.line, *path);
  return found;
}

}  // namespace nowplay
