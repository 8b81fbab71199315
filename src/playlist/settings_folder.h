// The player's settings folder. An install with per-user settings keeps a
// "paths.ini" beside the program that names the folder where the player
// writes its settings, and its playlist when asked.
#pragma once

#include <string>

namespace nowplay {

constexpr const char* kPathsFileName = "paths.ini";

// The folder named by the "inidir" key of the [Winamp] section of
// paths.ini in `programFolder` (given with its trailing '\'). The value may
// begin with {N}, the shell folder numbered N; may hold %NAME% environment
// variables and the player's own %WINAMP_PROGRAM_DIR% (the program folder
// without its trailing '\') and %WINAMP_ROOT_DIR% (its drive's root, such as
// "C:\"); or is an absolute path as it stands, with '\' or '/'. Empty when
// there is no such value or it does not resolve to an absolute path: an
// unknown folder number, a relative path, a path too long for the buffers.
// A '%' left after expansion stays in the folder's name.
std::string SettingsFolder(const std::string& programFolder);

}  // namespace nowplay
