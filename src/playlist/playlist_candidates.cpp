#include "playlist/playlist_candidates.h"

#include <algorithm>
#include <cstring>

#include "playlist/path_form.h"
#include "playlist/playlist_location.h"
#include "playlist/settings_folder.h"
#include "platform/platform.h"

namespace nowplay {
namespace {

// "C:\Program Files\Winamp\" gives "%LOCALAPPDATA%\VirtualStore\Program
// Files\Winamp\"; empty for a folder without a drive letter, or where the
// variable is not set (before Windows Vista, which has no virtual store).
std::string VirtualStoreFolder(const std::string& programFolder) {
  if (!HasDriveLetter(programFolder)) return {};
  char local[kRegistryValueCapacity];
  if (!platform::ExpandEnvironment("%LOCALAPPDATA%", local, sizeof local) || !IsAbsolutePath(local)) return {};
  return std::string(local) + "\\VirtualStore" + programFolder.substr(2);
}

// `folder` (with or without a trailing separator) followed by the playlist
// file's name; empty when `folder` is empty or the path would not fit.
std::string PlaylistIn(const std::string& folder) {
  if (folder.empty()) return {};
  std::string path = IsSeparator(folder.back()) ? folder : folder + '\\';
  path += kPlaylistFileName;
  return path.size() < kRegistryValueCapacity ? path : std::string();
}

// A place named twice (the settings folder may be the program folder) is
// looked at once.
void AddNew(std::vector<std::string>& candidates, std::string path) {
  if (!path.empty() && std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
    candidates.push_back(std::move(path));
  }
}

}  // namespace

std::vector<std::string> PlaylistCandidates() {
  const std::string besideProgram = LocatePlaylistFile();
  if (besideProgram.empty()) return {};
  const std::string programFolder = besideProgram.substr(0, besideProgram.size() - std::strlen(kPlaylistFileName));
  std::vector<std::string> candidates;
  AddNew(candidates, PlaylistIn(SettingsFolder(programFolder)));
  AddNew(candidates, PlaylistIn(VirtualStoreFolder(programFolder)));
  AddNew(candidates, besideProgram);
  return candidates;
}

}  // namespace nowplay
