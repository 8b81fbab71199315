// TAG: the player is asked for a tag of an entry's file with a request that
// the library writes into a block of memory in the player's process, and
// the fake player reads it from there with the fields of its own width.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "fake/fake_platform.h"
#include "host/call_frame.h"

namespace nowplay::fake {
namespace {

class EntryTag : public FakePlatformTest {};

// The paths of the fifth and sixth entries as the player keeps them: in
// UTF-16 from 0x10000 on, the fifth's in the code page too.
constexpr uint64_t kWidePath = 0x10000, kCodePagePath = 0x10040, kNextWidePath = 0x10080;

TEST_F(EntryTag, IsAskedWithARequestInThePlayersMemory) {
  const std::string block = std::to_string(FakePlatform{}.blockAt);
  const std::string wideRequest = "Send 1024 " + block + " 3026", request = "Send 1024 " + block + " 290";
  const Calls entry = {kQueryListPosition, kQueryListLength, QueryEntryPathWide(4)};
  const Calls codePageRoute = {"Send 1024 4 211", request};
  enum Block { None, Freed, Left };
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
         ClientText = TextForm::Utf8;
       }},
      {"no path in UTF-16", "title", "Caf\xE9", entry + codePageRoute, Freed,
       [](Fake& f) { f.answers[QueryEntryPathWide(4)] = 0; }},
      {"a tag the file lacks", "genre", "", entry + Calls{wideRequest}, Freed},
      {"a file without tags", "artist", "", entry + Calls{wideRequest} + codePageRoute, Freed,
       [](Fake& f) { f.tags.clear(); }},
      {"a value that fills the room", "comment", std::string(1023, 'v'), entry + Calls{wideRequest}, Freed},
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
    fake = FakePlatform{};
    ClientText = TextForm::CodePage;
    PlayerPlaying();
    fake.playerWidth = platform::AddressWidth::Bits64;
    fake.answers = {{kQueryVersion, 0x2005},       {kQueryIsPlaying, 1},
                    {kQueryListPosition, 4},      {kQueryListLength, 12},
                    {QueryEntryPathWide(4), kWidePath}, {"Send 1024 4 211", kCodePagePath},
                    {QueryEntryPathWide(5), kNextWidePath}};
    const std::u16string wide = u"C:\\a.mp3";
    fake.memoryAt = kWidePath;
    fake.memory = std::string(reinterpret_cast<const char*>(wide.c_str()), 2 * wide.size() + 2);
    fake.memory.resize(kCodePagePath - kWidePath);
    fake.memory += std::string("C:\\a.mp3") + '\0';
    fake.memory.resize(kNextWidePath - kWidePath);
    fake.memory += std::string("D\0:\0\\\0b\0\0", 10);
    fake.memory.resize(4096);
    fake.tags = {{{wide, u"artist"}, u"Artist"},
                 {{wide, u"title"}, u"Caf\u00E9"},
                 {{wide, u"comment"}, std::u16string(1100, 'v')},
                 {{u"D:\\b", u"album"}, u"Next"}};
    c.setUp(fake);

    EXPECT_EQ(Call(TAG, c.argument), c.reply);
    Calls messages;
    std::copy_if(fake.calls.begin() + 3, fake.calls.end(), std::back_inserter(messages),
                 [](const std::string& call) { return call.rfind("Send ", 0) == 0; });
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "Allocate 6240"), c.block == None ? 0 : 1);
    EXPECT_EQ(fake.block.empty(), c.block != Left);
  }
}

}  // namespace
}  // namespace nowplay::fake
