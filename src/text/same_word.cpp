/*
 * Lowers only the A-Z letters of `text`, so the word must already be lower case. SameWord("Tag",
 * "tag") holds, but SameWord("tag", "Tag") does not.
 */
#include "text/same_word.h"

#include <algorithm>

namespace nowplay {

bool SameWord(std::string_view text, std::string_view lowerCaseWord) {
  return text.size() == lowerCaseWord.size() &&
         std::equal(text.begin(), text.end(), lowerCaseWord.begin(),
                    [](char c, char lower) { return (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) == lower; });
}

}  // namespace nowplay
