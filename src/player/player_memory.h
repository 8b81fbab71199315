// Text the player keeps in its own memory, where it holds every entry of its
// list in UTF-16 and tells where when asked: every character, whatever the
// system's code page and whatever the player shows in its window title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "player/messages.h"
#include "player/player_call.h"

namespace nowplay {

// Longest text read, in characters: more can never show in a reply.
constexpr uint32_t kLongestPlayerText = 2048;

// The player's memory, read through one opening of its process: made at the
// first text asked for, and closed when the object goes.
class PlayerMemory {
 public:
  explicit PlayerMemory(const PlayerCall& player) : player_(player) {}
  ~PlayerMemory();
  PlayerMemory(const PlayerMemory&) = delete;
  PlayerMemory& operator=(const PlayerMemory&) = delete;

  // As AskTextInPlayerMemory and AskCodePageTextInPlayerMemory below.
  std::optional<std::u16string> Ask(const PlayerMessage& question);
  std::optional<std::string> AskCodePage(const PlayerMessage& question);

  // False once the process could not be opened, or holds addresses this
  // library cannot take: no text can come from it.
  bool Readable() const { return state_ != State::Unreadable; }

 private:
  enum class State { Unopened, Open, Unreadable };

  template <typename Char>
  std::optional<std::basic_string<Char>> AskText(const PlayerMessage& question);
  bool Open();

  const PlayerCall& player_;
  State state_ = State::Unopened;
  platform::Process process_ = nullptr;
};

// Asks `question` (QueryEntryTitleWide, QueryEntryPathWide), whose answer is
// the address of a NUL-terminated UTF-16 text in the process of the call's
// window, and reads that text. Nothing when the player did not answer. Empty
// when it gives no text: it does not know the question (0 or 1), the
// process cannot be opened or holds addresses this library cannot take, a
// read fails before the NUL, there is no NUL within kLongestPlayerText
// units, or the text is empty; a text is never given cut.
std::optional<std::u16string> AskTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question);

// The same for a question whose text is in the system's code page
// (QueryEntryPath): its bytes, up to the NUL.
std::optional<std::string> AskCodePageTextInPlayerMemory(const PlayerCall& player, const PlayerMessage& question);

// The current entry's 0-based position, and its text that `question` asks
// for with that position, as AskTextInPlayerMemory gives it. A negative
// position (no entry is current) comes with an empty text, and the text is
// not asked for. Nothing when the player did not answer.
struct CurrentEntryText {
  int32_t position;
  std::u16string text;
};
std::optional<CurrentEntryText> AskCurrentEntryText(const PlayerCall& player, PlayerMessage (*question)(int32_t));

}  // namespace nowplay
