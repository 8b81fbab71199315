// The release archive as a user unpacks it: the DLL of this build's bitness
// in its folder, beside the README, the licence and the example script, and
// the DLL's version resource carrying the project's version.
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

TEST(ReleaseArchive, HoldsWhatAScriptWriterNeeds) {
  for (const char* file : {"README.md", "LICENSE", "nowplay.mrc"}) {
    const std::string path = UnpackedFolder() + "\\" + file;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
  }
}

TEST(ReleaseArchive, DllCarriesTheVersion) { EXPECT_EQ(FileVersion(LibraryPath()), NOWPLAY_VERSION); }

}  // namespace
}  // namespace nowplay::e2e
