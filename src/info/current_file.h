// The file path of the playlist entry being played, read back from the
// playlist file that the player writes on request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "info/text_file.h"
#include "platform/platform.h"

namespace nowplay {

// One read takes at most this many characters less one; a longer line is
// still one entry, kept as its first piece.
constexpr size_t kLineCapacity = 2096;

// The line (with its LF, if it had one) of the entry with the 0-based
// `index`, counting every line that does not begin with '#'. Empty when the
// index is negative or the file ends, or a read fails, before that entry.
std::string FindEntry(TextFile& file, int32_t index);

// The playlist file as it was before the player was asked to write it,
// against which the file afterwards shows whether the player wrote it.
struct PlaylistBefore {
  enum class State {
    Absent,   // nothing there: a file afterwards is the player's
    Stamped,  // a file with this stamp: a different stamp afterwards is the player's
    Unknown,  // something that could not be opened or stamped: nothing proves a rewrite
  };
  static PlaylistBefore At(const char* path);
  bool RewrittenAs(const platform::FileStamp& now) const;

  State state;
  platform::FileStamp stamp;
};

// Has the player rewrite its playlist file and yields the current entry's
// line; empty when there is no playlist file to read, the player did not
// write it during this call, or it has no such entry; nothing when the
// player did not answer the request.
std::optional<std::string> ReadCurrentEntry();

}  // namespace nowplay
