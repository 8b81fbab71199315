// The forms of a Windows path that the playlist's location depends on.
#pragma once

#include <string>

namespace nowplay {

// "X:\..." with an ASCII drive letter.
inline bool HasDriveLetter(const std::string& path) {
  const char letter = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
  return path.size() >= 3 && letter >= 'a' && letter <= 'z' && path[1] == ':' && path[2] == '\\';
}

// A drive path or a network path ("\\server\share\..."): one that means the
// same whatever the current folder.
inline bool IsAbsolutePath(const std::string& path) { return HasDriveLetter(path) || path.rfind("\\\\", 0) == 0; }

}  // namespace nowplay
