// Words that scripts write in any case: field, tag and switch names.
#pragma once

#include <string_view>

namespace nowplay {

// `text` is `lowerCaseWord` in any case of its ASCII letters.
bool SameWord(std::string_view text, std::string_view lowerCaseWord);

}  // namespace nowplay
