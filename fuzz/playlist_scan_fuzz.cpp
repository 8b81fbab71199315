// FILENAME over arbitrary playlist files, indexes and read sizes: the reply
// is empty or the start of one of the file's lines, joined to the playlist's
// folder or drive where the entry is relative.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "host/call_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace nowplay::fuzz;
  if (size < 3) return 0;
  int16_t index;
  std::memcpy(&index, bytes, sizeof index);
  auto& fake = PlayingPlayer();
  fake.keyExists = true;
  fake.value = std::string("\"C:\\Player\\winamp.exe\" \"%1\"") + '\0';
  fake.answers[nowplay::fake::kWritePlaylist] = index;
  fake.chunkSize = 1 + bytes[2] % 64;
  fake.playlistWritten = std::string(reinterpret_cast<const char*>(bytes) + 3, size - 3);

  const std::string reply = CallChecked(FILENAME);
  if (reply.empty()) return 0;
  // Text mode turns CR LF into LF; compare against the file read that way.
  std::string text;
  for (size_t i = 0; i < fake.playlistWritten->size(); ++i) {
    const char c = (*fake.playlistWritten)[i];
    if (c == '\r' && i + 1 < fake.playlistWritten->size() && (*fake.playlistWritten)[i + 1] == '\n') continue;
    text += c;
  }
  for (const std::string joinedTo : {"", "C:\\Player\\", "C:"}) {
    if (reply.compare(0, joinedTo.size(), joinedTo) == 0 && text.find(reply.substr(joinedTo.size())) != std::string::npos) {
      return 0;
    }
  }
  Require(false);
  return 0;
}
