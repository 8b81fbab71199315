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
#include "playlist/entry_choice.h"
#include "playlist/playlist_file.h"
#include "playlist/text_file.h"

namespace nowplay {
namespace {

enum class EntryPart { Path, Title };

// The entry's text as the player's memory gave it (`fromMemory`) or, where
// the player does not give it, from its playlist file: the path made full,
// or the title of the entry's "#EXTINF:" line. Nothing when the player did
// not answer.
std::optional<std::string> EntryText(const PlayerCall& player, int32_t position,
                                     const std::optional<std::u16string>& fromMemory, EntryPart part) {
  if (!fromMemory) return std::nullopt;
  if (std::string converted = FromUtf16(fromMemory->c_str()); !converted.empty()) return converted;
  const std::optional<PlaylistEntry> entry = ReadPlaylistEntry(player, position);
  if (!entry) return std::nullopt;
  return FromCodePage(part == EntryPart::Path ? std::string(WithoutLineFeed(entry->line)) : entry->title);
}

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
  EntryPaths paths(player, *position);
  return TextReplyIfAnswered(
      data, part == EntryPart::Path
                ? EntryFilePath(player, paths)
                : EntryText(player, *position, AskTextInPlayerMemory(player, QueryEntryTitleWide(*position)), part));
}

}  // namespace

std::optional<std::string> EntryFilePath(const PlayerCall& player, EntryPaths& paths) {
  return EntryText(player, paths.position(), paths.Wide(), EntryPart::Path);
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
