#include "player/player_request.h"

#include <algorithm>

#include "player/messages.h"
#include "player/player_memory.h"

namespace nowplay {
namespace {

// Room in the block for the request's two texts with their NULs: a path as
// long as the player's memory gives one, and a name of up to 31 characters.
constexpr uint32_t kTextRoom = kLongestPlayerText + 32;
constexpr uint32_t kFields = 4;
constexpr uint32_t kBlockBytes = kFields * 8 + (kRequestRoom + kTextRoom) * sizeof(char16_t);

uint32_t FieldBytes(platform::AddressWidth width) { return width == platform::AddressWidth::Bits64 ? 8 : 4; }

template <typename Char>
void AppendWithNul(std::string& bytes, const std::basic_string<Char>& text) {
  bytes.append(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(Char));
}

// The block's bytes from its start: the four fields, the room zeroed (the
// room of an earlier request in the call is emptied too), the name and the
// path.
template <typename Char>
std::string RequestBytes(uint64_t block, platform::AddressWidth width, const std::basic_string<Char>& path,
                         const std::basic_string<Char>& name) {
  const uint32_t field = FieldBytes(width);
  const uint64_t room = block + kFields * field;
  const uint64_t nameAt = room + kRequestRoom * sizeof(Char);
  const uint64_t pathAt = nameAt + (name.size() + 1) * sizeof(Char);
  std::string bytes;
  // x86 and x64 keep an integer's low bytes first: a 4-byte field is the
  // first half of the 8-byte value.
  for (const uint64_t value : {pathAt, nameAt, room, uint64_t{kRequestRoom}}) {
    bytes.append(reinterpret_cast<const char*>(&value), field);
  }
  bytes.append(kRequestRoom * sizeof(Char), '\0');
  AppendWithNul(bytes, name);
  AppendWithNul(bytes, path);
  return bytes;
}

}  // namespace

PlayerRequests::~PlayerRequests() {
  if (block_ != 0 && state_ != State::LeftToPlayer) platform::FreeProcessMemory(process_, block_);
  if (process_ != nullptr) platform::CloseProcess(process_);
}

bool PlayerRequests::Open() {
  if (state_ != State::Unopened) return state_ == State::Ready;
  state_ = State::Unusable;
  process_ = platform::OpenWindowProcessForRequests(player_.window, &width_);
  if (process_ == nullptr) return false;
  // The 32-bit library cannot take a 64-bit player's addresses.
  if (platform::LibraryAddressWidth() == platform::AddressWidth::Bits32 && width_ == platform::AddressWidth::Bits64) {
    return false;
  }
  block_ = platform::AllocateProcessMemory(process_, kBlockBytes);
  if (block_ == 0) return false;
  // The 64-bit library's block must lie where a 32-bit player's fields reach.
  if (width_ == platform::AddressWidth::Bits32 && block_ + kBlockBytes > (uint64_t{1} << 32)) return false;
  state_ = State::Ready;
  return true;
}

template <typename Char>
std::optional<RequestAnswer<Char>> PlayerRequests::AskIn(int32_t request, const std::basic_string<Char>& path,
                                                         const std::basic_string<Char>& name) {
  const RequestAnswer<Char> none{0, {}};
  if (!Open()) return none;
  const std::string bytes = RequestBytes(block_, width_, path, name);
  if (bytes.size() > kBlockBytes ||
      !platform::WriteProcessBytes(process_, block_, bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    state_ = State::Unusable;
    return none;
  }
  const std::optional<int32_t> answer = SendRequest(player_, request, block_);
  if (!answer) {
    state_ = State::LeftToPlayer;
    return std::nullopt;
  }
  if (*answer == 0) return none;
  Char room[kRequestRoom];
  if (!platform::ReadProcessBytes(process_, block_ + kFields * FieldBytes(width_), room, sizeof room)) {
    state_ = State::Unusable;
    return none;
  }
  return RequestAnswer<Char>{*answer, std::basic_string<Char>(room, std::find(room, room + kRequestRoom, Char{}))};
}

std::optional<RequestAnswer<char16_t>> PlayerRequests::Ask(int32_t request, const std::u16string& path,
                                                           const std::u16string& name) {
  return AskIn(request, path, name);
}

std::optional<RequestAnswer<char>> PlayerRequests::Ask(int32_t request, const std::string& path,
                                                       const std::string& name) {
  return AskIn(request, path, name);
}

}  // namespace nowplay
