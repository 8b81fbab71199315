// The forms of a Windows path that the playlist's location depends on.
#pragma once

#include <string>

namespace nowplay {

// Windows takes '/' wherever '\' separates folders.
inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

inline bool IsAsciiLetter(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z';
}

// "X:\..." with an ASCII drive letter.
inline bool HasDriveLetter(const std::string& path) {
  return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

// A network path ("\\server\share\...").
inline bool IsNetworkPath(const std::string& path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// A drive path or a network path: one that means the same whatever the
// current folder.
inline bool IsAbsolutePath(const std::string& path) { return HasDriveLetter(path) || IsNetworkPath(path); }

}  // namespace nowplay
