/*
 * Splits a search into blank-separated views into the caller's text, which must outlive them, and
 * matches each word by plain substring search.
 */
#include "text/word_match.h"

#include <algorithm>

namespace nowplay {

std::vector<std::u16string_view> SplitWords(std::u16string_view text) {
  constexpr std::u16string_view kBlanks = u" \t";
  std::vector<std::u16string_view> words;
  for (size_t start = text.find_first_not_of(kBlanks); start != std::u16string_view::npos;) {
    // For the last word find_first_of gives npos, which min turns into the text's size.
    const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

bool HoldsEveryWord(std::u16string_view name, const std::vector<std::u16string_view>& words) {
  // With no words all_of holds, so an empty search matches every name.
  return std::all_of(words.begin(), words.end(),
                     [name](std::u16string_view word) { return name.find(word) != std::u16string_view::npos; });
}

}  // namespace nowplay
