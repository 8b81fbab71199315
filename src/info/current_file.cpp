#include "info/current_file.h"

#include "host/call_frame.h"
#include "host/gate.h"
#include "host/reply.h"
#include "info/playlist_location.h"
#include "player/check_player.h"
#include "player/messages.h"

namespace nowplay {

std::string FindEntry(TextFile& file, int32_t index) {
  if (index < 0) return {};
  char line[kLineCapacity];
  for (int32_t entry = 0; !file.Failed();) {
    size_t length = 0;
    if (!file.ReadLine(line, sizeof line, &length)) break;
    if (line[length - 1] != '\n') file.SkipRestOfLine();
    if (line[0] == '#') continue;
    if (entry == index) return line;
    ++entry;
  }
  return {};
}

PlaylistBefore PlaylistBefore::At(const char* path) {
  if (!platform::PathExists(path)) return {State::Absent, {}};
  platform::File file = platform::OpenForReading(path);
  if (file == nullptr) return {State::Unknown, {}};
  PlaylistBefore before{State::Unknown, {}};
  if (platform::ReadFileStamp(file, &before.stamp)) before.state = State::Stamped;
  platform::CloseFile(file);
  return before;
}

bool PlaylistBefore::RewrittenAs(const platform::FileStamp& now) const {
  switch (state) {
    case State::Absent: return true;
    case State::Stamped: return now != stamp;
    case State::Unknown: return false;
  }
  return false;
}

std::optional<std::string> ReadCurrentEntry() {
  const std::string path = LocatePlaylistFile();
  if (path.empty()) return std::string();
  // The file is the player's own saved playlist: it is only ever read. What
  // the player did not write during this call may be stale, and is not used.
  const PlaylistBefore before = PlaylistBefore::At(path.c_str());
  // A player that did not answer may be half way through writing the file.
  const std::optional<int32_t> index = Send(WritePlaylist);
  if (!index) return std::nullopt;
  platform::File file = platform::OpenForReading(path.c_str());
  if (file == nullptr) return std::string();
  std::string entry;
  platform::FileStamp now;
  if (platform::ReadFileStamp(file, &now) && before.RewrittenAs(now)) {
    TextFile text(file);
    entry = FindEntry(text, *index);
  }
  platform::CloseFile(file);
  return entry;
}

}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILENAME) {
  if (!PassGate(data, Gate::PlayingOnly)) return kResultInBuffer;
  const std::optional<std::string> entry = ReadCurrentEntry();
  if (entry) {
    TextReply(data, entry->c_str());
  } else {
    NoAnswerReply(data);
  }
  return kResultInBuffer;
}
