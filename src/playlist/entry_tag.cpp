// TAG: any tag of any entry's file, which the player reads for its list:
// "artist" or "album" whatever the title's form in the player's list. It
// works on a stopped or paused player too, as ENTRYNAME does.
#include "playlist/entry_tag.h"

#include "host/argument.h"
#include "host/client_text.h"
#include "host/procedure.h"
#include "player/messages.h"
#include "player/session_values.h"
#include "playlist/entry_choice.h"
#include "text/tag_name.h"

namespace nowplay {

std::optional<std::string> EntryTag(PlayerRequests& requests, EntryPaths& paths, std::string_view name) {
  const std::optional<std::u16string>& widePath = paths.Wide();
  if (!widePath) return std::nullopt;
  if (!widePath->empty()) {
    const auto wide = requests.Ask(kQueryEntryTagWide, *widePath, std::u16string(name.begin(), name.end()));
    if (!wide) return std::nullopt;
    if (wide->answer != 0) return FromUtf16(wide->text.c_str());
    if (!requests.Usable()) return std::string();
  }
  const std::optional<std::string>& path = paths.CodePage();
  if (!path) return std::nullopt;
  if (path->empty()) return std::string();
  const auto inCodePage = requests.Ask(kQueryEntryTag, *path, std::string(name));
  if (!inCodePage) return std::nullopt;
  return inCodePage->answer != 0 ? FromCodePage(inCodePage->text) : std::string();
}

namespace {

// "name", or "name entry" with the entry as ENTRYNAME takes it.
bool AnswerTag(const PlayerCall& player, char* data) {
  const Words words = FirstWord(data);
  const std::string name(words.first);
  const std::optional<EntryChoice> choice = ReadEntryChoice(words.rest);
  if (!IsTagName(name) || !choice) return ArgumentNotTakenReply(data);
  const std::optional<int32_t> position = ChosenEntryPosition(player, *choice);
  if (!position) return false;
  PlayerRequests requests(player);
  EntryPaths paths(player, *position);
  return TextReplyIfAnswered(data, *position < 0 ? std::string() : EntryTag(requests, paths, name));
}

// The session's song alone: it has no list whose entries could be asked.
bool AnswerSessionTag(SessionCall& session, char* data) {
  const Words words = FirstWord(data);
  const std::string name(words.first);
  if (!IsTagName(name) || !ReadEntryChoice(words.rest)) return ArgumentNotTakenReply(data);
  if (!words.rest.empty()) {
    ErrorReply(data, PlayerStatus::NoPlayer);
    return true;
  }
  const std::optional<platform::MediaSong>& song = session.Song();
  if (!song) return false;
  TextReply(data, SongTag(*song, name).c_str());
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(TAG) { return RunProcedure(noPause, data, Gate::StoppedToo, AnswerTag, AnswerSessionTag); }
