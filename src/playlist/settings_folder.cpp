#include "playlist/settings_folder.h"

#include <algorithm>

#include "playlist/path_form.h"
#include "playlist/playlist_location.h"
#include "platform/platform.h"

namespace nowplay {
namespace {

constexpr unsigned kPathCapacity = kRegistryValueCapacity;
// Shell folder numbers stay below this; above it are flags, such as the
// one that would create the folder.
constexpr long kShellFolderLimit = 0x100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "{N}rest" with the shell folder N in place of "{N}"; a text without a
// leading '{' as it stands; empty when N is not a known folder.
std::string WithShellFolder(const std::string& value) {
  if (value.empty() || value[0] != '{') return value;
  long folder = 0;
  size_t end = 1;
  for (; end < value.size() && IsDigit(value[end]) && folder < kShellFolderLimit; ++end) {
    folder = folder * 10 + (value[end] - '0');
  }
  char path[kPathCapacity];
  if (end == 1 || end == value.size() || value[end] != '}' || folder >= kShellFolderLimit ||
      !platform::ShellFolderPath(static_cast<int>(folder), path, sizeof path)) {
    return {};
  }
  return path + value.substr(end + 1);
}

// Replaces every `name` (written "%NAME%", matched in any case) in `text`
// with `value`.
void ReplaceVariable(std::string& text, const std::string& name, const std::string& value) {
  const auto sameLetter = [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); };
  for (size_t at = 0; (at = text.find('%', at)) != std::string::npos;) {
    if (text.size() - at >= name.size() && std::equal(name.begin(), name.end(), text.begin() + at, sameLetter)) {
      text.replace(at, name.size(), value);
      at += value.size();
    } else {
      ++at;
    }
  }
}

std::string ResolveSettingsFolder(const char* inidir, const std::string& programFolder) {
  std::string folder = WithShellFolder(inidir);
  ReplaceVariable(folder, "%WINAMP_PROGRAM_DIR%", programFolder.substr(0, programFolder.size() - 1));
  if (HasDriveLetter(programFolder)) ReplaceVariable(folder, "%WINAMP_ROOT_DIR%", programFolder.substr(0, 3));
  if (folder.find('%') != std::string::npos) {
    char expanded[kPathCapacity];
    if (!platform::ExpandEnvironment(folder.c_str(), expanded, sizeof expanded)) return {};
    folder = expanded;
  }
  // A variable left unexpanded ("100% music" may be a real name) just names
  // a folder that is not there.
  if (!IsAbsolutePath(folder) || folder.size() >= kPathCapacity) return {};
  return folder;
}

}  // namespace

std::string SettingsFolder(const std::string& programFolder) {
  const std::string pathsFile = programFolder + kPathsFileName;
  char inidir[kPathCapacity];
  if (pathsFile.size() >= kPathCapacity ||
      !platform::ReadSettingsValue(pathsFile.c_str(), "Winamp", "inidir", inidir, sizeof inidir)) {
    return {};
  }
  return ResolveSettingsFolder(inidir, programFolder);
}

}  // namespace nowplay
