// FIND: the numbers of the entries whose names hold every word asked for,
// so that a script can play the song someone asks for. It works on a
// stopped or paused player too, as ENTRYNAME does.
#include <cstdint>
#include <optional>
#include <string>

#include "host/client_text.h"
#include "host/procedure.h"
#include "player/messages.h"
#include "platform/platform.h"
#include "playlist/entry_names.h"
#include "text/decimal.h"
#include "text/word_match.h"

namespace nowplay {
namespace {

std::u16string InUpperCase(std::u16string text) {
  platform::ToUpperCase(text.data(), static_cast<uint32_t>(text.size()));
  return text;
}

// "<matches> <n> <n> ...": how many match, then as many of their numbers as
// fit, whole.
std::string MatchesReply(int64_t matches, const std::string& numbers) {
  const size_t replyBytes = ClientReplyCapacity - 1;
  std::string reply = Decimal(matches) + numbers;
  if (reply.size() > replyBytes) reply.resize(reply.rfind(' ', replyBytes));
  return reply;
}

bool FindEntries(const PlayerCall& player, char* data) {
  const std::optional<std::u16string> asked = ClientTextToUtf16(data);
  const std::u16string text = asked ? InUpperCase(*asked) : std::u16string();
  const std::vector<std::u16string_view> words = SplitWords(text);
  if (words.empty()) return ArgumentNotTakenReply(data);
  const std::optional<int32_t> entries = Send(player, QueryListLength);
  if (!entries) return false;
  EntryNames names(player);
  int64_t matches = 0;
  std::string numbers;  // " <n>" each, up to what a reply can hold
  for (int32_t position = 0; position < *entries; ++position) {
    const std::optional<std::u16string> name = names.At(position);
    if (!name) return false;
    if (!HoldsEveryWord(InUpperCase(*name), words)) continue;
    ++matches;
    if (numbers.size() < ClientReplyCapacity) numbers += ' ' + Decimal(EntryNumber(position));
  }
  TextReply(data, MatchesReply(matches, numbers).c_str());
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(FIND) { return RunProcedure(noPause, data, Gate::StoppedToo, FindEntries); }
