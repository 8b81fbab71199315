// TAG: the player is asked for a tag of an entry's file with a request that
// the library writes into a block of memory in the player's process, and
// the fake player reads it from there with the fields of its own width.
// NOWPLAYING: a line of tags and the player's other answers, all of one
// moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

// The paths of the fifth and sixth entries as the player keeps them: in
// UTF-16 from 0x10000 on, the fifth's in the code page too; the fifth's
// title.
constexpr uint64_t kWidePath = 0x10000, kCodePagePath = 0x10040, kNextWidePath = 0x10080, kTitle = 0x100C0;
const std::u16string kPath = u"C:\\a.mp3";
// The characters of the room for the player's answer, and the bytes of the
// block that holds it with the request.
constexpr size_t kRoom = 1024;
constexpr uint64_t kBlockBytes = 6240;

class EntryTag : public FakePlatformTest {
 protected:
  // A playing 64-bit player on the fifth of 12 entries, which holds tags of
  // the fifth's and the sixth's files.
  void PlayerWithTags() {
    fake = FakePlatform{};
    UseClient(TextForm::CodePage);
    PlayerPlaying();
    fake.playerWidth = platform::AddressWidth::Bits64;
    fake.answers.insert({{kQueryListPosition, 4},
                         {kQueryListLength, 12},
                         {QueryEntryPathWide(4), kWidePath},
                         {"Send 1024 4 211", kCodePagePath},
                         {QueryEntryPathWide(5), kNextWidePath},
                         {QueryEntryTitleWide(4), kTitle}});
    const auto bytes = [](const std::u16string& text) {
      return std::string(reinterpret_cast<const char*>(text.c_str()), 2 * text.size() + 2);
    };
    fake.memoryAt = kWidePath;
    fake.memory = bytes(kPath) + std::string(kCodePagePath - kWidePath - 18, '\0') + "C:\\a.mp3" + '\0';
    fake.memory += std::string(kNextWidePath - kWidePath - fake.memory.size(), '\0') + bytes(u"D:\\b");
    fake.memory += std::string(kTitle - kWidePath - fake.memory.size(), '\0') + bytes(u"A - T");
    fake.memory.resize(4096);
    fake.tags = {{{kPath, u"artist"}, u"Artist"},
                 {{kPath, u"title"}, u"Caf\u00E9"},
                 {{kPath, u"comment"}, std::u16string(1100, 'v')},
                 {{kPath, u"lyrics"}, std::u16string(kRoom - 2, 'v') + u"w"},
                 {{u"D:\\b", u"album"}, u"Next"}};
  }
};

TEST_F(EntryTag, IsAskedWithARequestInThePlayersMemory) {
  const std::string wideRequest = "Send 1024 1879048192 3026", request = "Send 1024 1879048192 290";
  const Calls entry = {kQueryListPosition, kQueryListLength, QueryEntryPathWide(4)};
  const Calls codePageRoute = {"Send 1024 4 211", request};
  enum Block { None, Refused, Freed, Left };
  using Fake = FakePlatform;
  const struct {
    const char* name;
    std::string argument;
    std::string reply;
    Calls messages;  // after the status check
    Block block;
    std::function<void(Fake&)> setUp = [](Fake&) {};
  } cases[] = {
      {"a 64-bit player", "artist", "Artist", entry + Calls{wideRequest}, Freed},
      {"a 32-bit player", "artist", "Artist", entry + Calls{wideRequest}, Freed,
       [](Fake& f) { f.playerWidth = platform::AddressWidth::Bits32; }},
      {"the next entry", " album \t+1 ", "Next",
       {kQueryListPosition, kQueryListLength, QueryEntryPathWide(5), wideRequest}, Freed},
      {"the UTF-16 request unknown", "title", "Caf\xC3\xA9", entry + Calls{wideRequest} + codePageRoute, Freed,
       [](Fake& f) {
         f.knowsWideTags = false;
         UseClient(TextForm::Utf8);
       }},
      {"no path in UTF-16", "title", "Caf\xE9", entry + codePageRoute, Freed,
       [](Fake& f) { f.answers[QueryEntryPathWide(4)] = 0; }},
      {"a tag the file lacks", "genre", "", entry + Calls{wideRequest}, Freed},
      {"a file without tags", "artist", "", entry + Calls{wideRequest} + codePageRoute, Freed,
       [](Fake& f) { f.tags.clear(); }},
      {"a value that fills the room", "comment", std::string(899, 'v'), entry + Calls{wideRequest}, Freed},
      // mIRC 7's reply has room for all of it.
      {"a value and its NUL that fill the room", "lyrics", std::string(kRoom - 2, 'v') + "w",
       entry + Calls{wideRequest}, Freed, [](Fake&) { UseClient(TextForm::Utf8); }},
      {"the first entry", "artist", "Artist", {kQueryListPosition, kQueryListLength, QueryEntryPathWide(0), wideRequest},
       Freed, [](Fake& f) { f.answers[kQueryListPosition] = 0, f.answers[QueryEntryPathWide(0)] = kWidePath; }},
      {"the position unanswered", "artist", "ERR 2", {kQueryListPosition}, None,
       [](Fake& f) { f.unansweredMessage = 3; }},
      {"no path at all", "artist", "", entry + Calls{"Send 1024 4 211"}, None,
       [](Fake& f) { f.answers[QueryEntryPathWide(4)] = 0, f.answers["Send 1024 4 211"] = 0; }},
      {"a 32-bit player, a block that ends at 4 GB", "artist", "Artist",
       entry + Calls{"Send 1024 " + std::to_string((uint64_t{1} << 32) - kBlockBytes) + " 3026"}, Freed,
       [](Fake& f) { f.playerWidth = platform::AddressWidth::Bits32, f.blockAt = (uint64_t{1} << 32) - kBlockBytes; }},
      {"a 32-bit player, a block beyond 4 GB", "artist", "", entry, Freed,
       [](Fake& f) { f.playerWidth = platform::AddressWidth::Bits32, f.blockAt = (uint64_t{1} << 32) - kBlockBytes + 1; }},
      {"the 32-bit library, a 64-bit player", "artist", "", entry + Calls{"Send 1024 4 211"}, None,
       [](Fake& f) { f.libraryWidth = platform::AddressWidth::Bits32; }},
      {"no block to be had", "artist", "", entry, Refused, [](Fake& f) { f.blockAt = 0; }},
      {"the answer unreadable", "artist", "", entry + Calls{wideRequest}, Freed, [](Fake& f) { f.failingRead = 2; }},
      {"unanswered", "artist", "ERR 2", entry + Calls{wideRequest}, Left, [](Fake& f) { f.unansweredMessage = 6; }},
      {"rights refused", "artist", "", entry, None, [](Fake& f) { f.requestRightsRefused = true; }},
      {"a write fails", "artist", "", entry, Freed, [](Fake& f) { f.failingWrite = 1; }},
      {"no name", "", "ERR 4", {}, None},
      {"32 characters", std::string(32, 'a'), "ERR 4", {}, None},
      {"a '-' inside", "album-artist", "ERR 4", {}, None},
      {"an entry not taken", "artist next", "ERR 4", {}, None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerWithTags();
    c.setUp(fake);

    EXPECT_EQ(Call(TAG, c.argument), c.reply);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "Allocate " + std::to_string(kBlockBytes)), c.block != None);
    EXPECT_EQ(fake.block.empty(), c.block != Left);
  }
}

// Each field of one song: the position asked before and after the line is
// gathered, every question once a gathering, the entry's name, path and tags
// all of that position; a line gathered while the song changed is gathered
// again, three times at most.
TEST_F(EntryTag, FillTheNowPlayingLine) {
  const std::string tagRequest = "Send 1024 1879048192 3026", length = "Send 1024 1 105", elapsed = "Send 1024 0 105";
  const std::string position = kQueryListPosition;
  using Fake = FakePlatform;
  const auto stopped = [](Fake& f) { f.answers[kQueryIsPlaying] = 0; };
  const auto times = [](int64_t elapsedMs, int64_t lengthS) {
    return [=](Fake& f) {
      f.answers["Send 1024 0 105"] = elapsedMs;
      f.answers["Send 1024 1 105"] = lengthS;
    };
  };
  // The song moves on to the next entry while the `sent`-th message is
  // answered, and, `again`, while each one after it is.
  struct MoveOn {
    Fake& f;
    bool again;
    void operator()() const {
      f.answers[kQueryListPosition] += 1;
      if (again) f.nestedCallAt = f.messagesSent + 1, f.nestedCall = *this;
    }
  };
  const auto movesOn = [](size_t sent, bool again) {
    return [=](Fake& f) { f.nestedCallAt = sent, f.nestedCall = MoveOn{f, again}; };
  };
  const struct {
    std::string line;
    std::string reply;
    Calls messages;  // after the status check
    std::function<void(Fake&)> setUp = [](Fake&) {};
  } cases[] = {
      {"[%artist% - ]%title%[ (%album%)]", "Artist - Caf\xE9",
       {position, QueryEntryPathWide(4), tagRequest, tagRequest, tagRequest, position}},
      {"%name%|%FILE%|%filename%|%artist%|%entry%", "A - T|C:\\a.mp3|a.mp3|Artist|5",
       {position, QueryEntryTitleWide(4), QueryEntryPathWide(4), tagRequest, position}},
      {"%entry%: %album%", "6: Next",
       {position, QueryEntryPathWide(4), tagRequest, position, QueryEntryPathWide(5), tagRequest, position},
       movesOn(4, false)},
      {"%entry%", "7", {position, position, position}, movesOn(4, true)},
      {"%entry%", "1", {position, position}, [](Fake& f) { f.answers[kQueryListPosition] = 0; }},
      {"[%entry%]-", "-", {position, position}, [](Fake& f) { f.answers[kQueryListPosition] = -1; }},
      {"%name%", "ERR 2", {position}, [](Fake& f) { f.unansweredMessage = 3; }},
      {"%length%", "ERR 2", {position, length}, [](Fake& f) { f.unansweredMessage = 4; }},
      {"%length%", "ERR 2", {position, length, position}, [](Fake& f) { f.unansweredMessage = 5; }},
      {"%length% %Length%", "0:59 0:59", {position, length, position}, times(0, 59)},
      {"%length%", "1:00", {position, length, position}, times(0, 60)},
      {"%length%", "1:00:00", {position, length, position}, times(0, 3600)},
      {"%elapsed%/%length%", "59:59/10:01:01", {position, elapsed, length, position}, times(3599999, 36061)},
      {"[%elapsed%]-[%length%]-", "--", {position, elapsed, length, position}, times(-1, -1)},
      {"%elapsed% %length%", "0:00 0:00", {position, elapsed, length, position}, times(0, 0)},
      {"%state%[ %elapsed%][ %bitrate%][ %samplerate%][ %channels%]", "stopped", {position, position}, stopped},
      {"%state% %elapsed% %bitrate% %samplerate% %channels%", "paused 1:05 320 44 2",
       {position, elapsed, "Send 1024 1 126", "Send 1024 0 126", "Send 1024 2 126", position},
       [](Fake& f) {
         f.answers[kQueryIsPlaying] = 3;
         f.answers.insert({{"Send 1024 0 105", 65500}, {"Send 1024 1 126", 320}, {"Send 1024 0 126", 44},
                           {"Send 1024 2 126", 2}});
       }},
      {"%state% %volume%%% %entries%", "playing 78% 12", {"Send 1024 -666 122", kQueryListLength},
       [](Fake& f) { f.answers["Send 1024 -666 122"] = 200; }},
      // The 1023rd byte begins a character of two.
      {"%state%" + std::string(1015, 'v') + "\xC3\xA9", "playing" + std::string(1015, 'v'), {},
       [](Fake&) { UseClient(TextForm::Utf8); }},
      {"%artist", "ERR 4", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PlayerWithTags();
    c.setUp(fake);
    EXPECT_EQ(Call(NOWPLAYING, c.line), c.reply);
    EXPECT_EQ(Messages(), c.messages);
  }
}

}  // namespace
}  // namespace nowplay::fake
