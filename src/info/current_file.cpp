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

std::string ReadCurrentEntry() {
  const std::string path = LocatePlaylistFile();
  if (path.empty()) return {};
  // A stale file must not pass for the one the player is about to write.
  platform::DeleteFileAt(path.c_str());
  const int32_t index = Send(WritePlaylist);
  platform::File file = platform::OpenForReading(path.c_str());
  if (file == nullptr) return {};
  TextFile text(file);
  std::string entry = FindEntry(text, index);
  platform::CloseFile(file);
  return entry;
}

}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILENAME) {
  if (!PassGate(data, Gate::PlayingOnly)) return kResultInBuffer;
  TextReply(data, ReadCurrentEntry().c_str());
  return kResultInBuffer;
}
