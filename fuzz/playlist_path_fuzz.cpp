// The playlist path over arbitrary registry values, with or without a NUL,
// up to and past the 1024-byte buffer: the path is empty or a directory of
// the value followed by the playlist file's name, and always fits.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "playlist/playlist_location.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace nowplay::fuzz;
  auto& fake = PlayingPlayer();
  fake.keyExists = true;
  fake.value.assign(reinterpret_cast<const char*>(bytes), size);
  const std::string path = nowplay::LocatePlaylistFile();
  Require(!fake.keyOpen && fake.faults.empty());
  if (path.empty()) return 0;

  const std::string name = nowplay::kPlaylistFileName;
  Require(path.size() < nowplay::kRegistryValueCapacity && path.size() > name.size());
  Require(path.compare(path.size() - name.size(), name.size(), name) == 0);
  const std::string directory = path.substr(0, path.size() - name.size());
  Require(directory.back() == '\\' && fake.value.find(directory) != std::string::npos);
  return 0;
}
