#include "player/player_memory.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"

namespace nowplay {
namespace {

// The smallest page of x86 and x64 Windows: a read that stays within one
// touches no page that the text may not reach.
constexpr uint64_t kPageSize = 4096;

// The text at `address`, read a page at a time: it may end just before a
// page that cannot be read, so the next page is read only once the text is
// known to go on. Empty when it cannot be read whole.
std::u16string ReadText(platform::Process process, uint64_t address) {
  char16_t units[kLongestPlayerText];
  auto* const bytes = reinterpret_cast<unsigned char*>(units);
  uint32_t got = 0;
  while (got < sizeof units) {
    const uint64_t at = address + got;
    const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(kPageSize - at % kPageSize, sizeof units - got));
    if (!platform::ReadProcessBytes(process, at, bytes + got, wanted)) return {};
    // A unit cut by the page's end was not looked at before.
    const uint32_t firstNew = got / 2;
    got += wanted;
    const char16_t* const end = units + got / 2;
    const char16_t* const nul = std::find<const char16_t*>(units + firstNew, end, u'\0');
    if (nul != end) return std::u16string(units, static_cast<size_t>(nul - units));
  }
  return {};
}

// Windows may sign-extend a 32-bit window's answer for a 64-bit caller,
// and a 32-bit player that uses memory above 2 GB has addresses with the top
// bit set; no 64-bit process has an address with its upper half all set.
uint64_t PlayerAddress(uint64_t answer) { return answer >> 32 == 0xFFFFFFFF ? answer & 0xFFFFFFFF : answer; }

std::u16string TextAt(const PlayerCall& player, uint64_t address) {
  if (address <= 1) return {};
  // The 64-bit library reads a player of either width; the 32-bit one cannot
  // take a 64-bit player's addresses, and must ask.
  const bool mustAskWidth = platform::LibraryAddressWidth() == platform::AddressWidth::Bits32;
  platform::AddressWidth width = platform::AddressWidth::Bits32;
  const platform::Process process = platform::OpenWindowProcess(player.window, mustAskWidth ? &width : nullptr);
  if (process == nullptr) return {};
  const bool takesItsAddresses = !mustAskWidth || width == platform::AddressWidth::Bits32;
  std::u16string text = takesItsAddresses ? ReadText(process, PlayerAddress(address)) : std::u16string();
  platform::CloseProcess(process);
  return text;
}

}  // namespace

std::optional<std::u16string> AskTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question) {
  const std::optional<uint64_t> address = SendForAddress(player, question);
  if (!address) return std::nullopt;
  return TextAt(player, *address);
}

std::optional<CurrentEntryText> AskCurrentEntryText(const PlayerCall& player, PlayerMessage (*question)(int32_t)) {
  const std::optional<int32_t> position = Send(player, QueryListPosition);
  if (!position) return std::nullopt;
  if (*position < 0) return CurrentEntryText{*position, {}};
  std::optional<std::u16string> text = AskTextInPlayerMemory(player, question(*position));
  if (!text) return std::nullopt;
  return CurrentEntryText{*position, std::move(*text)};
}

}  // namespace nowplay
