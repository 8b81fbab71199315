// FILENAME: the path of the playlist entry being played. The player tells
// where it keeps the path in its memory; a player that does not, or whose
// memory cannot be read, writes its playlist file, which is read instead.
#include <optional>
#include <string>

#include "file/player_memory.h"
#include "file/playlist_file.h"
#include "host/client_text.h"
#include "host/procedure.h"
#include "player/messages.h"

namespace nowplay {
namespace {

// The path with the line feed that ends it in the playlist file, so that
// the answer has one form on both routes; empty when no entry is current;
// nothing when the player did not answer.
std::optional<std::string> CurrentFilePath(const PlayerCall& player) {
  const std::optional<int32_t> position = Send(player, QueryListPosition);
  if (!position) return std::nullopt;
  if (*position < 0) return std::string();
  const std::optional<uint64_t> address = SendForAddress(player, QueryEntryPathWide(*position));
  if (!address) return std::nullopt;
  if (const std::optional<std::string> path = PathInPlayerMemory(player, *address)) return *path + '\n';
  const std::optional<std::string> entry = ReadCurrentEntry(player);
  if (!entry) return std::nullopt;
  return FromCodePage(*entry);
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILENAME) {
  return RunProcedure(noPause, data, Gate::PlayingOnly, [](const PlayerCall& player, char* reply) {
    const std::optional<std::string> path = CurrentFilePath(player);
    if (path) TextReply(reply, path->c_str());
    return path.has_value();
  });
}
