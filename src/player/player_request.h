// Requests the player reads from its own memory. A question that takes
// more than a number, such as a tag of a file (the file's path, the tag's
// name, and room for the answer), is written into a block of memory that the
// library allocates in the player's process; the player is sent the block's
// address, reads the request there and writes its answer into the block's
// room, which is read back. Nothing is written anywhere but in that block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "player/player_call.h"

namespace nowplay {

// Room for the player's answer, in characters.
constexpr uint32_t kRequestRoom = 1024;

// What the player answered to a request, and, where that is not 0, the text
// it wrote into the room: up to its NUL, or the whole room without one.
template <typename Char>
struct RequestAnswer {
  int32_t answer;
  std::basic_string<Char> text;
};

// One call's requests, which share one block. The block is allocated at the
// first request and freed when the object goes, once the player has
// answered. A player that did not answer may still act on the request later
// and write into the room: its block is left to it, as freeing it would have
// the player write into memory that may by then be another's. The call sends
// nothing after an unanswered message, so that is one block a call at most.
// The process is closed on every path.
class PlayerRequests {
 public:
  explicit PlayerRequests(const PlayerCall& player) : player_(player) {}
  ~PlayerRequests();
  PlayerRequests(const PlayerRequests&) = delete;
  PlayerRequests& operator=(const PlayerRequests&) = delete;

  // Sends `request` with the address of four fields of the player's pointer
  // width: the address of `path`, that of `name` (both NUL-terminated, in
  // UTF-16 or in the code page), that of the room, and the room's size in
  // characters. Nothing when the player did not answer. An answer of 0 where
  // no request could be made: the process cannot be opened for it (a player
  // run as administrator, or as another user), it has addresses this library
  // cannot take, no block can be had, a text does not fit the block, or the
  // block cannot be written or read; after such a failure no request is made.
  std::optional<RequestAnswer<char16_t>> Ask(int32_t request, const std::u16string& path, const std::u16string& name);
  std::optional<RequestAnswer<char>> Ask(int32_t request, const std::string& path, const std::string& name);

  // False once a request could not be made.
  bool Usable() const { return state_ != State::Unusable; }

 private:
  enum class State { Unopened, Ready, Unusable, LeftToPlayer };

  bool Open();
  template <typename Char>
  std::optional<RequestAnswer<Char>> AskIn(int32_t request, const std::basic_string<Char>& path,
                                           const std::basic_string<Char>& name);

  const PlayerCall& player_;
  State state_ = State::Unopened;
  platform::Process process_ = nullptr;
  platform::AddressWidth width_ = platform::AddressWidth::Bits32;
  uint64_t block_ = 0;
};

}  // namespace nowplay
