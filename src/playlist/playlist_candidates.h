// Where the player may have written its playlist when asked, since where
// that is depends on how and where it was installed.
#pragma once

#include <string>
#include <vector>

namespace nowplay {

// Full paths of the playlist file, in the order they are trusted:
// 1. in the settings folder named by paths.ini (installs with per-user
//    settings write there);
// 2. in the virtual store's copy of the program folder, where Windows
//    redirects the writes of an old player run without administrator rights
//    in a protected folder such as Program Files;
// 3. beside the program.
// Empty when the registry names no program. A path that would not fit the
// buffers is left out, never cut.
std::vector<std::string> PlaylistCandidates();

}  // namespace nowplay
