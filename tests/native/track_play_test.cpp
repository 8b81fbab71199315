// TRACKPLAY selects the entry (when the number is 1 or more) before it
// presses play, and leaves the caller's text in the buffer.
#include <gtest/gtest.h>

#include <cfenv>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

class TrackPlay : public FakePlatformTest {};

// The number is read in the default floating-point environment, whatever
// rounding the caller's thread has, and the caller's comes back.
TEST_F(TrackPlay, SelectsTheEntryThenPlays) {
  const struct {
    const char* argument;
    Calls sent;
    int rounding = FE_TONEAREST;
  } cases[] = {
      {"3", {"Send 1024 2 121", "Send 273 40045 0"}},
      {"4294967297", {"Send 1024 0 121", "Send 273 40045 0"}},
      {"0.5", {"Send 273 40045 0"}},
      {"9007199254740994", {"Send 1024 0 121", "Send 273 40045 0"}, FE_UPWARD},
      {"18014398509481988", {"Send 1024 4 121", "Send 273 40045 0"}, FE_DOWNWARD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    fake.calls.clear();
    PlayerAnswers(0x2005, 0);
    std::fesetround(c.rounding);
    const std::string reply = Call(TRACKPLAY, c.argument);
    const int roundingAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(reply, c.argument);
    EXPECT_EQ(roundingAfter, c.rounding);
    Calls expected = {kEnterDefaultFloatingPoint, kLeaveDefaultFloatingPoint};
    expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(Calls(fake.calls.begin() + 3, fake.calls.end()), expected);
  }
}

}  // namespace
}  // namespace nowplay::fake
