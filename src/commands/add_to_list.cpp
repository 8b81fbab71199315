// ADD: appends a file, folder, playlist or address to the end of the
// player's list, as its own "add" does: it never plays, never moves the
// current entry, never clears or reorders the list. It works on a stopped
// or paused player too.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/argument.h"
#include "host/client_text.h"
#include "host/procedure.h"
#include "player/messages.h"
#include "platform/platform.h"

namespace nowplay {
namespace {

// The argument without the blanks around it and one pair of double quotes
// around that, as scripts quote paths with spaces; nothing when it is empty
// or holds a control character or a double quote.
std::optional<std::string> ReadAddedText(std::string_view argument) {
  std::string_view text = TrimmedArgument(argument);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  const auto unfit = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F' || c == '"'; };
  if (text.empty() || std::any_of(text.begin(), text.end(), unfit)) return std::nullopt;
  return std::string(text);
}

// Hands `text` (with its NUL) to the player as copied data of `kind`, and
// asks the list's length again; nothing when the player did not answer.
template <typename Char>
std::optional<int32_t> AddAndCount(const PlayerCall& player, uint32_t kind, const std::basic_string<Char>& text) {
  if (!SendCopyData(player, kind, text.c_str(), static_cast<uint32_t>((text.size() + 1) * sizeof(Char)))) {
    return std::nullopt;
  }
  return Send(player, QueryListLength);
}

bool AddToList(const PlayerCall& player, char* data) {
  const std::optional<std::string> text = ReadAddedText(data);
  const std::optional<std::u16string> wide = text ? ClientTextToUtf16(*text) : std::nullopt;
  if (!wide) return ArgumentNotTakenReply(data);
  const std::optional<int32_t> before = Send(player, QueryListLength);
  if (!before) return false;
  std::optional<int32_t> after = AddAndCount(player, kAddToListWide, *wide);
  if (!after) return false;
  // Players older than the UTF-16 request take the code page's text.
  std::string codePage(2 * wide->size() + 1, '\0');
  if (*after <= *before &&
      platform::Utf16ToCodePageExactly(wide->c_str(), codePage.data(), static_cast<uint32_t>(codePage.size()))) {
    after = AddAndCount(player, kAddToList, std::string(codePage.c_str()));
    if (!after) return false;
  }
  if (*after > *before) {
    NumbersReply(data, {*before + 1, *after});
  } else {
    TextReply(data, "");
  }
  return true;
}

}  // namespace
}  // namespace nowplay

using namespace nowplay;

NOWPLAY_PROCEDURE(ADD) { return RunProcedure(noPause, data, Gate::StoppedToo, AddToList); }
