/*
 * Reads the entry argument into a choice, then finds its 0-based position from the player's
 * answers about the list.
 */
#include "playlist/entry_choice.h"

#include <vector>

#include "host/argument.h"
#include "player/messages.h"

namespace nowplay {

std::optional<EntryChoice> ReadEntryChoice(std::string_view argument) {
  // An empty argument is a step of 0 from the current entry.
  if (argument.empty()) return EntryChoice{true, 0};
  const std::optional<NumberArgument> number = ReadNumberArgument(argument);
  if (!number) return std::nullopt;
  return EntryChoice{number->step, number->value};
}

std::optional<int32_t> ChosenEntryPosition(const PlayerCall& player, const EntryChoice& choice) {
  std::vector<PlayerMessage> questions = {QueryListLength};
  // The position is asked first, so front() is the current entry and back() the length; with the
  // length alone, both are the length.
  if (choice.fromCurrent) questions.insert(questions.begin(), QueryListPosition);
  const std::optional<std::vector<int32_t>> answers = SendEach(player, questions);
  if (!answers) return std::nullopt;
  const int64_t current = choice.fromCurrent ? answers->front() : 0;
  // Current entry 4 and "+2" give 6; "3" gives 2.
  const int64_t position = choice.fromCurrent ? current + choice.number : choice.number - 1;
  // No current entry (-1) gives -1; in a list of 5, "6" gives position 5, which is past the end.
  if (current < 0 || position < 0 || position >= answers->back()) return -1;
  return static_cast<int32_t>(position);
}

}  // namespace nowplay
