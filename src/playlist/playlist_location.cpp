/*
 * Reads the shell's play command for the player's files from the registry into a 1024-byte buffer
 * and turns that same buffer into the playlist path. The path is the quoted program's directory
 * followed by the playlist's file name.
 */
#include "playlist/playlist_location.h"

#include <cstring>

#include "platform/platform.h"
#include "text/token_scan.h"

namespace nowplay {

std::string PlaylistPathFromCommand(char* command) {
  char* program = TokenScan(command).Next("\"");
  if (program == nullptr) return {};
  // Reversed, the program's last '\' is its first; the text from there on,
  // reversed back, is the directory with its trailing '\'.
  char* directory = std::strchr(ReverseInPlace(program), '\\');
  if (directory == nullptr) return {};
  ReverseInPlace(directory);
  const size_t length = std::strlen(directory);
  // The check keeps directory, name and NUL within the buffer: at most 1013 + 10 characters plus
  // the NUL. The directory lies inside `command`, so the copy overlaps and needs memmove.
  if (length + std::strlen(kPlaylistFileName) >= kRegistryValueCapacity) return {};
  std::memmove(command, directory, length);
  std::strcpy(command + length, kPlaylistFileName);
  return command;
}

std::string LocatePlaylistFile() {
  platform::RegistryKey key = platform::OpenClassesRootKey(kPlayCommandKey);
  if (key == nullptr) return {};
  char command[kRegistryValueCapacity] = {};
  uint32_t size = sizeof command;
  const bool read = platform::QueryDefaultValue(key, command, &size);
  platform::CloseRegistryKey(key);
  // The scan and reversal that follow run until a NUL, so a value that fills the buffer without
  // one is refused here.
  if (!read || std::memchr(command, '\0', sizeof command) == nullptr) return {};
  return PlaylistPathFromCommand(command);
}

}  // namespace nowplay
