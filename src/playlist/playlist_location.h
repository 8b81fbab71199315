// Where the player writes its playlist: "WINAMP.m3u" beside its program,
// whose path is named by the shell's play command for the player's files.
#pragma once

#include <string>

namespace nowplay {

constexpr const char* kPlayCommandKey = "Winamp.File\\shell\\Play\\command";
constexpr const char* kPlaylistFileName = "WINAMP.m3u";
constexpr unsigned kRegistryValueCapacity = 1024;

// Builds the playlist path in place from the play command held in `command`
// (NUL-terminated, at most kRegistryValueCapacity bytes with its NUL): the
// program is the first token between double quotes, and the path is its
// directory (up to and with the last '\') followed by the file name. Empty
// when the command names no program, the program has no '\', or the path
// would not fit.
std::string PlaylistPathFromCommand(char* command);

// Reads the play command from the registry and builds the path; empty when
// the key or its value cannot be read, or the value has no NUL within the
// buffer.
std::string LocatePlaylistFile();

}  // namespace nowplay
