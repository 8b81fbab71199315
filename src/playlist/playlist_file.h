// An entry of the player's list (its path, and the title of its "#EXTINF:"
// line), read back from the playlist file that the player writes on
// request: the route for a player that does not tell where it keeps them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "playlist/text_file.h"
#include "platform/platform.h"
#include "player/player_call.h"

namespace nowplay {

// One read takes at most this many characters less one; a longer line is
// still one entry, kept as its first piece.
constexpr size_t kLineCapacity = 2096;

// An entry of the playlist file.
struct PlaylistEntry {
  std::string line;   // with its LF, if it had one
  std::string title;  // after the first ',' of the entry's "#EXTINF:" line; empty without one
};

// Hands each entry of the file to `visit` with its 0-based index, counting
// every line that does not begin with '#', until `visit` yields false or
// the file ends or a read fails; an entry's title is on the last "#EXTINF:"
// line between it and the entry before it.
using EntryVisit = std::function<bool(int32_t index, const PlaylistEntry& entry)>;
void VisitEntries(TextFile& file, const EntryVisit& visit);

// The entry with the 0-based `index`, as VisitEntries counts. Empty when the
// index is negative or the file ends, or a read fails, before that entry.
PlaylistEntry FindEntry(TextFile& file, int32_t index);

// A playlist file as it was before the player was asked to write it,
// against which the file afterwards shows whether the player wrote it: a
// file where there was none (the file system said so), or one whose stamp
// changed. Where the look-up failed otherwise, nothing proves a rewrite.
struct PlaylistBefore {
  static PlaylistBefore At(const char* path);
  bool RewrittenAs(const platform::FileStamp& now) const;

  platform::PathState state;
  platform::FileStamp stamp;
};

// Has the player rewrite its playlist file and hands the entries of the
// first of the places it may have written it to that it did write during
// this call to `visit` (their lines as written), having set `*current` to
// the current entry's position as the request's answer tells it. Yields
// that file's path; empty when there is none, or the file changed while it
// was read (what `visit` was given is then not to be used); nothing when
// the player did not answer the request.
std::optional<std::string> VisitPlaylist(const PlayerCall& player, int32_t* current, const EntryVisit& visit);

// Has the player rewrite its playlist file and yields the entry at the
// 0-based `position` (without one, the current entry, as the request's
// answer tells it), its line made a full path, from the first of the places
// the player may have written it to that it did write during this call;
// empty when there is none, or no such entry, or the file changed while it
// was read; nothing when the player did not answer the request.
std::optional<PlaylistEntry> ReadPlaylistEntry(const PlayerCall& player, std::optional<int32_t> position);

}  // namespace nowplay
