#include "playlist/entry_path.h"

#include <cstring>

#include "playlist/path_form.h"
#include "playlist/text_file.h"
#include "platform/platform.h"

namespace nowplay {
namespace {

bool StandsAsWritten(const std::string& entry) {
  if (entry.size() >= 2 && IsAsciiLetter(entry[0]) && entry[1] == ':') return true;
  if (IsNetworkPath(entry)) return true;
  size_t scheme = 0;
  while (scheme < entry.size() && IsAsciiLetter(entry[scheme])) ++scheme;
  return scheme > 0 && entry.compare(scheme, 3, "://") == 0;
}

// What a path beginning with a separator is relative to: the drive ("C:")
// of a drive path, "\\server\share" of a network path; for a relative
// path, the current drive, as Windows takes it.
std::string RootOf(const std::string& path) {
  if (HasDriveLetter(path)) return path.substr(0, 2);
  if (!IsNetworkPath(path)) return {};
  size_t end = 2;
  for (int separators = 0; end < path.size(); ++end) {
    if (IsSeparator(path[end]) && ++separators == 2) break;
  }
  return path.substr(0, end);
}

std::string FolderOf(const std::string& path) {
  const size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string Resolved(const std::string& path) {
  // Room for the current folder, should the playlist's own path be relative.
  constexpr size_t kRoomForTheCurrentFolder = 260;
  std::string full(path.size() + kRoomForTheCurrentFolder, '\0');
  if (!platform::FullPath(path.c_str(), full.data(), static_cast<uint32_t>(full.size()))) return path;
  full.resize(std::strlen(full.c_str()));
  return full;
}

}  // namespace

std::string FullEntryPath(const std::string& line, const std::string& playlistPath) {
  const std::string entry(WithoutLineFeed(line));
  const bool endsWithLineFeed = entry.size() < line.size();
  if (entry.empty() || StandsAsWritten(entry)) return line;
  const std::string full =
      Resolved((IsSeparator(entry[0]) ? RootOf(playlistPath) : FolderOf(playlistPath)) + entry);
  return endsWithLineFeed ? full + '\n' : full;
}

}  // namespace nowplay
