// The name of a tag of a file ("artist", "album", "year", ...), as a script
// writes it: the player hands it to the reader of the file's format as it
// is, so only characters that every reader takes are let through.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace nowplay {

constexpr size_t kLongestTagName = 31;

// 1 to kLongestTagName characters from A-Z, a-z, 0-9 and '_'.
inline bool IsTagName(std::string_view name) {
  const auto taken = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  return !name.empty() && name.size() <= kLongestTagName && std::all_of(name.begin(), name.end(), taken);
}

}  // namespace nowplay
