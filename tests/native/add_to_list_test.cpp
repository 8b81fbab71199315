// ADD: the text handed to the player as copied data, in UTF-16, or in the
// code page for an older player, and what it added to the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

// Each case starts from a fresh fake whose playing player holds 250 entries; the reply gives the
// first and last added positions, so one entry yields 251 251 and twelve yield 251 262.
TEST_F(FakePlatformTest, AddToList) {
  // Kind 1100 is sent first; kind 100 follows only when the list did not grow, as the older-player
  // and refused cases show.
  const std::string wide = "CopyData 1100 C:\\a.mp3", codePage = "CopyData 100 C:\\a.mp3";
  using Fake = FakePlatform;
  const struct {
    const char* name;
    std::string argument;
    std::string reply;
    Calls messages;  // after the status check
    // Runs after the shared set-up, so it may override it, for example by switching the client to
    // UTF-8.
    std::function<void(Fake&)> setUp;
  } cases[] = {
      {"a file", "C:\\a.mp3", "251 251", {kQueryListLength, wide, kQueryListLength},
       [](Fake& f) { f.addedByCopyData[1100] = 1; }},
      {"a playlist of twelve, quoted", " \"C:\\a.mp3\"\t", "251 262", {kQueryListLength, wide, kQueryListLength},
       [](Fake& f) { f.addedByCopyData[1100] = 12; }},
      {"an older player", "C:\\a.mp3", "251 251",
       {kQueryListLength, wide, kQueryListLength, codePage, kQueryListLength},
       [](Fake& f) { f.addedByCopyData[100] = 1; }},
      {"refused", "C:\\a.mp3", "", {kQueryListLength, wide, kQueryListLength, codePage, kQueryListLength},
       [](Fake&) {}},
      {"refused, not in the code page", "C:\\\xD0\xB6.mp3", "",
       {kQueryListLength, "CopyData 1100 C:\\\xD0\xB6.mp3", kQueryListLength},
       [](Fake&) { UseClient(TextForm::Utf8); }},
      {"unanswered", "C:\\a.mp3", "ERR 2", {kQueryListLength, wide}, [](Fake& f) { f.unansweredMessage = 4; }},
      {"empty", " ", "ERR 4", {}, [](Fake&) {}},
      {"empty quotes", "\"\"", "ERR 4", {}, [](Fake&) {}},
      {"a quote inside", "C:\\a\".mp3", "ERR 4", {}, [](Fake&) {}},
      {"a control character inside", "C:\\a\x01.mp3", "ERR 4", {}, [](Fake&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake = FakePlatform{};
    // Restores the code-page client, since an earlier case may have left UTF-8.
    UseClient(TextForm::CodePage);
    PlayerPlaying();
    // This is the length before adding; the fourth message, after version, playing and this query,
    // is the UTF-16 copy.
    fake.answers[kQueryListLength] = 250;
    c.setUp(fake);
    EXPECT_EQ(Call(ADD, c.argument), c.reply);
    EXPECT_EQ(Messages(), c.messages);
  }
}

}  // namespace
}  // namespace nowplay::fake
