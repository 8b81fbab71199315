// The remote's and the entries' arguments, as scripts write them: what each
// form sends to a player at volume level 200, 10 s into its track,
// shuffling and not repeating, on the fifth of 12 entries, and what it
// answers.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "player/volume_level.h"
#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

const std::string kQueryVolume = "Send 1024 -666 122";
std::string SetVolume(int level) { return "Send 1024 " + std::to_string(level) + " 122"; }
const std::string kQueryPosition = "Send 1024 0 105";
std::string SeekTo(int64_t ms) { return "Send 1024 " + std::to_string(ms) + " 106"; }

class RemoteArguments : public FakePlatformTest {};

TEST_F(RemoteArguments, EachFormSendsWhatItSays) {
  const struct {
    Procedure procedure;
    std::string argument;
    std::string reply;  // "=": the argument, left as passed
    Calls sent;         // after the status check
    std::map<std::string, int64_t> answers = {};
  } cases[] = {
      {VOLUME, "", "78", {kQueryVolume}},
      {VOLUME, " \t30 \t", "30", {SetVolume(77)}},
      {VOLUME, "-100", "0", {kQueryVolume, SetVolume(0)}},
      {VOLUME, "101", "100", {SetVolume(255)}},
      {VOLUME, "+99999999999999999999999", "100", {kQueryVolume, SetVolume(255)}},
      {VOLUME, "", "100", {kQueryVolume}, {{kQueryVolume, 300}}},
      {VOLUME, "+1", "1", {kQueryVolume, SetVolume(3)}, {{kQueryVolume, -5}}},
      {VOLUME, "50%", "ERR 4", {}},
      {VOLUME, "+", "ERR 4", {}},
      {TRACKSEEK, "", "ERR 4", {}},
      {TRACKSEEK, "  90 ", "=", {SeekTo(90000)}},
      {TRACKSEEK, "-30", "=", {kQueryPosition, SeekTo(0)}},
      {TRACKSEEK, "+5", "=", {kQueryPosition, SeekTo(5000)}, {{kQueryPosition, -1}}},
      {TRACKSEEK, "99999999999999999999", "=", {SeekTo(2147483647)}},
      {TRACKSEEK, "+2147483", "=", {kQueryPosition, SeekTo(2147483647)}},
      {SHUFFLE, "", "1", {"Send 1024 0 250"}},
      {SHUFFLE, " ON ", "1", {"Send 1024 1 252"}},
      {SHUFFLE, "Off", "0", {"Send 1024 0 252"}},
      {SHUFFLE, "TOGGLE", "0", {"Send 1024 0 250", "Send 1024 0 252"}},
      {REPEAT, "1", "1", {"Send 1024 1 253"}},
      {REPEAT, "toggle", "1", {"Send 1024 0 251", "Send 1024 1 253"}},
      {REPEAT, "01", "ERR 4", {}},
      {REPEAT, "+1", "ERR 4", {}},
      {REPEAT, "2", "ERR 4", {}},
      // Any entry of a 12-entry list whose fifth is current; without a
      // registered player its text is empty.
      {ENTRYNAME, "", "", {kQueryListPosition, kQueryListLength, QueryEntryTitleWide(4)}},
      {ENTRYFILE, " +1 ", "", {kQueryListPosition, kQueryListLength, QueryEntryPathWide(5)}},
      {ENTRYNAME, "-1", "", {kQueryListPosition, kQueryListLength}, {{kQueryListPosition, 0}}},
      {ENTRYNAME, "+1", "", {kQueryListPosition, kQueryListLength}, {{kQueryListPosition, -1}}},
      {ENTRYFILE, "12", "", {kQueryListLength, QueryEntryPathWide(11)}},
      {ENTRYNAME, "0", "", {kQueryListLength}},
      {ENTRYFILE, "13", "", {kQueryListLength}},
      {ENTRYNAME, "next", "ERR 4", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.argument + "'");
    fake = FakePlatform{};
    PlayerPlaying();
    std::map<std::string, int64_t> answers = c.answers;
    answers.insert({{kQueryVolume, 200}, {kQueryPosition, 10000}, {"Send 1024 0 250", 5}, {kQueryListPosition, 4}});
    answers.insert({kQueryListLength, 12});
    fake.answers.insert(answers.begin(), answers.end());
    EXPECT_EQ(Call(c.procedure, c.argument), c.reply == "=" ? c.argument : c.reply);
    Calls sent;
    for (size_t i = 3; i < fake.calls.size(); ++i) {
      if (fake.calls[i].rfind("Send ", 0) == 0) sent.push_back(fake.calls[i]);
    }
    EXPECT_EQ(sent, c.sent);
  }
}

// Every percent set comes back as itself.
TEST(VolumeLevel, PercentRoundTrip) {
  const struct {
    int32_t percent;
    int32_t level;
  } cases[] = {{0, 0}, {1, 3}, {30, 77}, {50, 128}, {99, 252}, {100, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(LevelOfPercent(c.percent), c.level);
    EXPECT_EQ(PercentOfLevel(c.level), c.percent);
  }
}

}  // namespace
}  // namespace nowplay::fake
