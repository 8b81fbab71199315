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
template <typename Char>
std::basic_string<Char> ReadText(platform::Process process, uint64_t address) {
  Char units[kLongestPlayerText];
  auto* const bytes = reinterpret_cast<unsigned char*>(units);
  uint32_t got = 0;
  while (got < sizeof units) {
    const uint64_t at = address + got;
    const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(kPageSize - at % kPageSize, sizeof units - got));
    if (!platform::ReadProcessBytes(process, at, bytes + got, wanted)) return {};
    // A unit cut by the page's end was not looked at before.
    const uint32_t firstNew = got / sizeof(Char);
    got += wanted;
    const Char* const end = units + got / sizeof(Char);
    const Char* const nul = std::find<const Char*>(units + firstNew, end, Char{});
    if (nul != end) return std::basic_string<Char>(units, static_cast<size_t>(nul - units));
  }
  return {};
}

// Windows may sign-extend a 32-bit window's answer for a 64-bit caller,
// and a 32-bit player that uses memory above 2 GB has addresses with the top
// bit set; no 64-bit process has an address with its upper half all set.
uint64_t PlayerAddress(uint64_t answer) { return answer >> 32 == 0xFFFFFFFF ? answer & 0xFFFFFFFF : answer; }

template <typename Char>
std::basic_string<Char> TextAt(const PlayerCall& player, uint64_t address) {
  if (address <= 1) return {};
  // The 64-bit library reads a player of either width; the 32-bit one cannot
  // take a 64-bit player's addresses, and must ask.
  const bool mustAskWidth = platform::LibraryAddressWidth() == platform::AddressWidth::Bits32;
  platform::AddressWidth width = platform::AddressWidth::Bits32;
  const platform::Process process = platform::OpenWindowProcess(player.window, mustAskWidth ? &width : nullptr);
  if (process == nullptr) return {};
  const bool takesItsAddresses = !mustAskWidth || width == platform::AddressWidth::Bits32;
  std::basic_string<Char> text;
  if (takesItsAddresses) text = ReadText<Char>(process, PlayerAddress(address));
  platform::CloseProcess(process);
  return text;
}

template <typename Char>
std::optional<std::basic_string<Char>> AskText(const PlayerCall& player, const PlayerMessage& question) {
  const std::optional<uint64_t> address = SendForAddress(player, question);
  if (!address) return std::nullopt;
  return TextAt<Char>(player, *address);
}

}  // namespace

std::optional<std::u16string> AskTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question) {
  return AskText<char16_t>(player, question);
}

std::optional<std::string> AskCodePageTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question) {
  return AskText<char>(player, question);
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
