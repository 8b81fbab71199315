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

}  // namespace

PlayerMemory::~PlayerMemory() {
  if (process_ != nullptr) platform::CloseProcess(process_);
}

bool PlayerMemory::Open() {
  if (state_ != State::Unopened) return state_ == State::Open;
  state_ = State::Unreadable;
  // The 64-bit library reads a player of either width; the 32-bit one cannot
  // take a 64-bit player's addresses, and must ask.
  const bool mustAskWidth = platform::LibraryAddressWidth() == platform::AddressWidth::Bits32;
  platform::AddressWidth width = platform::AddressWidth::Bits32;
  process_ = platform::OpenWindowProcess(player_.window, mustAskWidth ? &width : nullptr);
  if (process_ == nullptr || (mustAskWidth && width != platform::AddressWidth::Bits32)) return false;
  state_ = State::Open;
  return true;
}

template <typename Char>
std::optional<std::basic_string<Char>> PlayerMemory::AskText(const PlayerMessage& question) {
  const std::optional<uint64_t> address = SendForAddress(player_, question);
  if (!address) return std::nullopt;
  if (*address <= 1 || !Open()) return std::basic_string<Char>();
  return ReadText<Char>(process_, PlayerAddress(*address));
}

std::optional<std::u16string> PlayerMemory::Ask(const PlayerMessage& question) { return AskText<char16_t>(question); }

std::optional<std::string> PlayerMemory::AskCodePage(const PlayerMessage& question) {
  return AskText<char>(question);
}

std::optional<std::u16string> AskTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question) {
  return PlayerMemory(player).Ask(question);
}

std::optional<std::string> AskCodePageTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question) {
  return PlayerMemory(player).AskCodePage(question);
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
