// ENTRYFILE and ENTRYNAME: the path or the title of any entry of the
// player's list, by its number or by its distance from the current one, so
// that a script can show what comes next. They work on a stopped or paused
// player too, as PLAYLIST does.
#include "playlist/entry_file.h"

#include <cstdint>
#include <optional>
#include <string>

#include "host/argument.h"
#include "host/client_text.h"
#include "host/procedure.h"
#include "player/player_memory.h"
#include "playlist/entry_names.h"
#include "playlist/entry_choice.h"
#include "playlist/playlist_file.h"
#include "playlist/text_file.h"

namespace nowplay {
namespace {

enum class EntryPart { Path, Title };

// An entry outside the list is answered empty, with nothing more sent.
bool AnswerEntry(const PlayerCall& player, char* data, EntryPart part) {
  const std::optional<EntryChoice> choice = ReadEntryChoice(TrimmedArgument(data));
  if (!choice) return ArgumentNotTakenReply(data);
  const std::optional<int32_t> position = ChosenEntryPosition(player, *choice);
  if (!position) return false;
  if (*position < 0) {
    TextReply(data, "");
    return true;
  }
  if (part == EntryPart::Path) {
    EntryPaths paths(player, *position);
    return TextReplyIfAnswered(data, EntryFilePath(player, paths));
  }
  const std::optional<std::u16string> name = EntryNames(player).At(*position);
  return TextReplyIfAnswered(data, name ? std::optional<std::string>(FromUtf16(name->c_str())) : std::nullopt);
}

}  // namespace

// The path as the player's memory gave it or, where the player does not give
// it, the line of its playlist file made full.
std::optional<std::string> EntryFilePath(const PlayerCall& player, EntryPaths& paths) {
  const std::optional<std::u16string>& fromMemory = paths.Wide();
  if (!fromMemory) return std::nullopt;
  if (std::string converted = FromUtf16(fromMemory->c_str()); !converted.empty()) return converted;
  const std::optional<PlaylistEntry> entry = ReadPlaylistEntry(player, paths.position());
  if (!entry) return std::nullopt;
  return FromCodePage(std::string(WithoutLineFeed(entry->line)));
}

}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(ENTRYFILE) {
  return RunProcedure(noPause, data, Gate::StoppedToo, [](const PlayerCall& player, char* reply) {
    return AnswerEntry(player, reply, EntryPart::Path);
  });
}

NOWPLAY_PROCEDURE(ENTRYNAME) {
  return RunProcedure(noPause, data, Gate::StoppedToo, [](const PlayerCall& player, char* reply) {
    return AnswerEntry(player, reply, EntryPart::Title);
  });
}
