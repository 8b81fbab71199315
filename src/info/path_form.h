// The forms of a Windows path that the playlist's location depends on.
#pragma once

#include <string>

namespace nowplay {

// Windows takes '/' wherever '\' separates folders.
inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "X:\..." with an ASCII drive letter.
inline bool HasDriveLetter(const std::string& path) {
  const char letter = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
  return path.size() >= 3 && letter >= 'a' && letter <= 'z' && path[1] == ':' && IsSeparator(path[2]);
}

// A network path ("\\server\share\...").
inline bool IsNetworkPath(const std::string& path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// A drive path or a network path: one that means the same whatever the
// current folder.
inline bool IsAbsolutePath(const std::string& path) { return HasDriveLetter(path) || IsNetworkPath(path); }

}  // namespace nowplay
