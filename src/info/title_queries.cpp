#include "info/title_queries.h"

#include <cstring>

#include "host/client_text.h"
#include "host/procedure.h"
#include "platform/platform.h"
#include "player/messages.h"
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

}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FILEINFO) {
  return RunProcedure(noPause, data, Gate::PlayingOnly, [](const PlayerCall& player, char* reply) {
    const std::optional<int32_t> length = Send(player, QueryOutputTime);
    Title title;
    if (!length || !title.Read(player)) return false;
    NumberAndTextReply(reply, *length, CutEntryNumber(title.text));
    return true;
  });
}

NOWPLAY_PROCEDURE(DISPNAME) {
  return RunProcedure(noPause, data, Gate::PlayingOnly, [](const PlayerCall& player, char* reply) {
    Title title;
    if (!title.Read(player)) return false;
    TextReply(reply, CutDisplayName(title.text));
    return true;
  });
}
