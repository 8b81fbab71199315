// TRACKPLAY selects the entry (when the number is 1 or more) before it
// presses play, and leaves the caller's text in the buffer.
#include <gtest/gtest.h>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

class TrackPlay : public FakePlatformTest {};

TEST_F(TrackPlay, SelectsTheEntryThenPlays) {
  const struct {
    const char* argument;
    Calls sent;
  } cases[] = {
      {"3", {"Send 1024 2 121", "Send 273 40045 0"}},
      {"4294967297", {"Send 1024 0 121", "Send 273 40045 0"}},
      {"0.5", {"Send 273 40045 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    fake.calls.clear();
    PlayerAnswers(0x2005, 0);
    EXPECT_EQ(Call(TRACKPLAY, c.argument), c.argument);
    const Calls sent(fake.calls.begin() + 3, fake.calls.end());
    EXPECT_EQ(sent, c.sent);
  }
}

}  // namespace
}  // namespace nowplay::fake
