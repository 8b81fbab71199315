// FILENAME: the path of the playlist entry being played. The player tells
// where it keeps the path in its memory; a player that does not, or whose
// memory cannot be read, writes its playlist file, which is read instead.
#include <optional>
#include <string>

#include "host/client_text.h"
#include "host/procedure.h"
#include "player/player_memory.h"
#include "playlist/playlist_file.h"

namespace nowplay {
namespace {

// The path with the line feed that ends it in the playlist file, so that
// the answer has one form on both routes; empty when no entry is current;
// nothing when the player did not answer.
std::optional<std::string> CurrentFilePath(const PlayerCall& player) {
  const std::optional<CurrentEntryText> current = AskCurrentEntryText(player, QueryEntryPathWide);
  if (!current) return std::nullopt;
  if (current->position < 0) return std::string();
  if (const std::string path = FromUtf16(current->text.c_str()); !path.empty()) return path + '\n';
  const std::optional<PlaylistEntry> entry = ReadPlaylistEntry(player, std::nullopt);
  if (!entry) return std::nullopt;
  return FromCodePage(entry->line);
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILENAME) {
  return RunProcedure(noPause, data, Gate::PlayingOnly, [](const PlayerCall& player, char* reply) {
    return TextReplyIfAnswered(reply, CurrentFilePath(player));
  });
}
