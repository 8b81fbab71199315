// The release archive as a user unpacks it: the DLL of this build's bitness
// in its folder, beside the README, the reference, the licence, the
// changelog and the example script, all five with Windows line ends, and
// the DLL's version resource carrying the project's version. The
// contributors' guide stays in the repository, and the README shares none
// of its headings.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

std::string UnpackedFolder() {
  const std::string dll = LibraryPath();  // <unpacked>\<bitness>\nowplay.dll
  const std::string bitness = dll.substr(0, dll.find_last_of('\\'));
  return bitness.substr(0, bitness.find_last_of('\\'));
}

std::string FileVersion(const std::string& path) {
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeA(path.c_str(), &ignored));
  if (info.empty() || !GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data())) return {};
  char* version = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&version),
                      &length)) {
    return {};
  }
  return version;
}

// Lines that Notepad shows as lines: each ends with CR LF, with a single CR.
bool HasWindowsLineEnds(const std::string& text) {
  size_t lines = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1), ++lines) {
    const bool afterCr = end >= 1 && text[end - 1] == '\r';
    const bool afterTwoCrs = afterCr && end >= 2 && text[end - 2] == '\r';
    if (!afterCr || afterTwoCrs) return false;
  }
  return lines > 0;
}

TEST(ReleaseArchive, HoldsWhatAScriptWriterNeeds) {
  const struct {
    const char* file;
    bool shipped;
  } files[] = {{"README.md", true}, {"REFERENCE.md", true}, {"LICENSE", true}, {"nowplay.mrc", true},
               {"CHANGELOG.md", true}, {"CONTRIBUTING.md", false}};
  for (const auto& [file, shipped] : files) {
    const std::string path = UnpackedFolder() + "\\" + file;
    EXPECT_EQ(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, shipped) << path;
    if (shipped) {
      EXPECT_TRUE(HasWindowsLineEnds(ReadFileBytes(path))) << path;
    }
  }

  const std::string readme = ReadFileBytes(UnpackedFolder() + "\\README.md");
  const std::string contributing = ReadFileBytes(NOWPLAY_CONTRIBUTING);
  ASSERT_NE(contributing.find("\n## "), std::string::npos) << NOWPLAY_CONTRIBUTING;
  for (size_t at = contributing.find("\n#"); at != std::string::npos; at = contributing.find("\n#", at + 1)) {
    const std::string heading = contributing.substr(at, contributing.find_first_of("\r\n", at + 1) - at);
    EXPECT_EQ(readme.find(heading + "\r\n"), std::string::npos) << heading;
  }
}

TEST(ReleaseArchive, DllCarriesTheVersion) { EXPECT_EQ(FileVersion(LibraryPath()), NOWPLAY_VERSION); }

}  // namespace
}  // namespace nowplay::e2e
