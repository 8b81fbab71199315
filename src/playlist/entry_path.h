// A playlist entry as a path that a script can use whatever its current
// folder: the player writes an entry relative to the playlist's folder when
// the file lies under it ("Music\a.mp3"), and leaves out the drive when it
// is the playlist's own ("\Music\a.mp3").
#pragma once

#include <string>

namespace nowplay {

// `line` (an entry read from the playlist file at `playlistPath`, with the
// line feed that ended it, if any) with its entry as a full path, resolved
// as Windows resolves a relative path against the playlist's folder ('.'
// and '..' collapsed). An entry with a drive ("C:..."), a network path
// ("\\server\...") or a URL ("scheme://...") stays as written, and so does
// an empty one. Where Windows cannot resolve the path (one too long for it),
// the joined path is the answer.
std::string FullEntryPath(const std::string& line, const std::string& playlistPath);

}  // namespace nowplay
