// FILEINFO and DISPNAME over arbitrary window titles, from windows that end
// the title with a NUL and from ones that fill the whole buffer. Both reply
// pieces of the title as read: the lead is a '.'-free run of it, the
// display name a run of it.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "host/call_frame.h"

namespace {

std::string Reply(nowplay::fake::Procedure procedure, const std::string& title, bool withoutNul) {
  auto& fake = nowplay::fuzz::PlayingPlayer();
  fake.title = title;
  fake.titleWithoutNul = withoutNul;
  fake.answers[nowplay::fake::kQueryOutputTime] = 245;
  return nowplay::fuzz::CallChecked(procedure);
}

// The title as the library sees it: at most 1023 bytes, up to the first NUL.
std::string TitleAsRead(const std::string& title, bool withoutNul) {
  constexpr size_t kLongest = nowplay::platform::kReplyCapacity - 1;
  std::string read = withoutNul ? (title + std::string(kLongest, 'x')).substr(0, kLongest) : title.substr(0, kLongest);
  return read.substr(0, read.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using nowplay::fuzz::Require;
  const std::string title(reinterpret_cast<const char*>(bytes), size);
  const bool withoutNul = size > 0 && (bytes[0] & 1) != 0;
  const std::string seen = TitleAsRead(title, withoutNul);

  const std::string name = Reply(DISPNAME, title, withoutNul);
  Require(seen.find(name) != std::string::npos);

  const std::string info = Reply(FILEINFO, title, withoutNul);
  Require(info.compare(0, 4, "245 ") == 0);
  const std::string lead = info.substr(4);
  Require(lead.find('.') == std::string::npos && seen.find(lead) != std::string::npos);
  return 0;
}
