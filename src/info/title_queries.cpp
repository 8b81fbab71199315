#include "info/title_queries.h"

#include <cstring>
#include <optional>
#include <string>

#include "host/client_text.h"
#include "host/procedure.h"
#include "platform/platform.h"
#include "player/messages.h"
#include "player/player_memory.h"
#include "player/session_values.h"
#include "text/token_scan.h"

namespace nowplay {
namespace {

// The title of the call's window, cut to the buffer, in the client's text:
// the code page's bytes as the window gives them, or every character, read
// in UTF-16 and converted to UTF-8 (at most 3 bytes for each unit).
struct Title {
  char text[3 * (kTitleCapacity - 1) + 1];

  Title() { text[0] = '\0'; }

  // False when the player did not answer.
  bool Read(const PlayerCall& player) {
    if (ClientText == TextForm::CodePage) {
      const bool answered = ReadTitle(player, text);
      text[kTitleCapacity - 1] = '\0';
      return answered;
    }
    char16_t wide[kTitleCapacity];
    if (!ReadWideTitle(player, wide)) return false;
    wide[kTitleCapacity - 1] = u'\0';
    if (!platform::Utf16ToUtf8(wide, text, sizeof text)) text[0] = '\0';
    return true;
  }
};

}  // namespace

const char* CutEntryNumber(char* title) {
  const char* lead = TokenScan(title).Next(".");
  return lead != nullptr ? lead : "";
}

const char* CutDisplayName(char* title) {
  TokenScan byDots(title);
  byDots.Next(".");
  // Dots inside the name (R.E.M., Mr., feat.) belong to it: the part runs
  // to the end of the title.
  const char* part = byDots.Next("");
  if (part == nullptr) return "";
  while (*part == '.') ++part;

  // Work on the part reversed, at the start of the buffer, so that its last
  // '-' becomes the first.
  std::memmove(title, part, std::strlen(part) + 1);
  char* const end = title + std::strlen(title);
  TokenScan byDashes(ReverseInPlace(title));
  char* trailing = byDashes.Next("-");
  if (char* name = byDashes.Next("")) return ReverseInPlace(name);
  if (trailing == nullptr) return "";  // the part is only '-'

  // No '-' after the part's first character: the name is the whole part
  // with its trailing '-' dropped. Put back the '-' the scan overwrote.
  char* cut = trailing + std::strlen(trailing);
  if (cut < end) *cut = '-';
  return ReverseInPlace(trailing);
}

namespace {

// The current entry's title as the player's list shows it ("Artist - Song"),
// in the client's text, and the entry's position. Empty where the player
// gives none, and the window title is then cut instead: its look is the
// user's setting (numbers, scrolling), while the list's title is not.
struct ListedTitle {
  int32_t position;
  std::string text;
};

std::optional<ListedTitle> ReadListedTitle(const PlayerCall& player) {
  const std::optional<CurrentEntryText> current = AskCurrentEntryText(player, QueryEntryTitleWide);
  if (!current) return std::nullopt;
  return ListedTitle{current->position, FromUtf16(current->text.c_str())};
}

// "length number": the number counts from 1. Only a title read from the
// player shows that the position can be trusted: a player that knows
// neither question answers 0 to both.
bool LengthAndEntryNumber(const PlayerCall& player, char* data) {
  const std::optional<int32_t> length = Send(player, QueryOutputTime);
  if (!length) return false;
  const std::optional<ListedTitle> listed = ReadListedTitle(player);
  if (!listed) return false;
  if (!listed->text.empty()) {
    NumbersReply(data, {*length, EntryNumber(listed->position)});
    return true;
  }
  Title title;
  if (!title.Read(player)) return false;
  NumberAndTextReply(data, *length, CutEntryNumber(title.text));
  return true;
}

}  // namespace

// The name with a space before and after it, the form the window title
// gives, so that scripts written for that form keep working.
std::optional<std::string> DisplayNameOf(const PlayerCall& player, int32_t position) {
  const std::optional<std::u16string> listed =
      position < 0 ? std::u16string() : AskTextInPlayerMemory(player, QueryEntryTitleWide(position));
  if (!listed) return std::nullopt;
  if (std::string text = FromUtf16(listed->c_str()); !text.empty()) return ' ' + text + ' ';
  Title title;
  if (!title.Read(player)) return std::nullopt;
  return std::string(CutDisplayName(title.text));
}

namespace {

bool DisplayName(const PlayerCall& player, char* data) {
  const std::optional<int32_t> position = Send(player, QueryListPosition);
  return TextReplyIfAnswered(data, position ? DisplayNameOf(player, *position) : std::nullopt);
}

// The session's song has no place in a list: its number is 0.
bool SessionLengthAndEntryNumber(SessionCall& session, char* data) {
  const std::optional<platform::MediaPlayback>& playback = session.Playback();
  if (!playback) return false;
  NumbersReply(data, {static_cast<int32_t>(LengthSeconds(*playback)), 0});
  return true;
}

// With the spaces around it that Winamp's display name has.
bool SessionDisplayName(SessionCall& session, char* data) {
  const std::optional<platform::MediaSong>& song = session.Song();
  if (!song) return false;
  const std::string name = SongDisplayName(*song);
  TextReply(data, name.empty() ? "" : (' ' + name + ' ').c_str());
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILEINFO) {
  return RunProcedure(noPause, data, Gate::PlayingOnly, LengthAndEntryNumber, SessionLengthAndEntryNumber);
}
NOWPLAY_PROCEDURE(DISPNAME) { return RunProcedure(noPause, data, Gate::PlayingOnly, DisplayName, SessionDisplayName); }
