// FIND: the entries whose names hold every word, matched in one case as the
// system maps it, from the player's memory or from its playlist file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "host/call_frame.h"
#include "text/word_match.h"

namespace nowplay::fake {
namespace {

TEST(WordMatch, HoldsEveryWord) {
  const struct {
    std::u16string name, text;
    bool holds;
  } cases[] = {
      {u"THE BEATLES - HELP!", u"BEAT", true},
      {u"THE BEATLES - HELP!", u" HELP\tBEATLES ", true},
      {u"THE BEATLES - HELP!", u"HELP HELP", true},
      {u"THE BEATLES - HELP!", u"HELP ABBA", false},
      {u"THE BEATLES - HELP!", u"BEATLES-HELP", false},
      {u"", u"A", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldsEveryWord(c.name, SplitWords(c.text)), c.holds);
  }
  EXPECT_TRUE(SplitWords(u" \t ").empty());
}

constexpr uint64_t kNamesAt = 0x10000, kNameBytes = 0x100, kPage = 4096;

class FindEntries : public FakePlatformTest {
 protected:
  // A playing player whose list holds `names`, each where the player says.
  void PlayerWithNames(const std::vector<std::u16string>& names) {
    PlayerPlaying();
    fake.answers[kQueryListLength] = static_cast<int64_t>(names.size());
    fake.memoryAt = kNamesAt;
    for (size_t i = 0; i < names.size(); ++i) {
      fake.answers[QueryEntryTitleWide(static_cast<int32_t>(i))] = static_cast<int64_t>(kNamesAt + i * kNameBytes);
      fake.memory.resize(i * kNameBytes, 'x');
      fake.memory.append(reinterpret_cast<const char*>(names[i].c_str()), 2 * names[i].size() + 2);
    }
    fake.memory.resize((fake.memory.size() / kPage + 1) * kPage, 'x');
  }
};

TEST_F(FindEntries, AnswersTheMatchesAndTheirNumbers) {
  const std::vector<std::u16string> songs = {u"The Beatles - Help!", u"ABBA - Waterloo", u"Beatles Tribute"};
  const Calls three = {kQueryListLength, QueryEntryTitleWide(0), QueryEntryTitleWide(1), QueryEntryTitleWide(2)};
  // The count of `matches`, then the numbers from 1 on that fit whole in
  // `room` bytes, its NUL included.
  const auto numbersWithin = [](int matches, size_t room) {
    std::string reply = std::to_string(matches);
    for (int n = 1; reply.size() + 1 + std::to_string(n).size() < room; ++n) reply += ' ' + std::to_string(n);
    return reply;
  };
  using Fake = FakePlatform;
  const struct {
    const char* name;
    std::vector<std::u16string> names;
    std::string words;
    std::string reply;
    std::optional<Calls> messages;  // after the status check; nothing: not looked at
    std::function<void(Fake&)> setUp = [](Fake&) {};
    int32_t noPause = 0;
  } cases[] = {
      {"a word in any case", songs, "beat", "2 1 3", three},
      {"none", songs, "help abba", "0", three},
      {"Cyrillic", {u"Земфира - Хочешь?"}, "\xD0\xB7\xD0\xB5\xD0\xBC\xD1\x84", "1 1",
       Calls{kQueryListLength, QueryEntryTitleWide(0)}, [](Fake&) { UseClient(TextForm::Utf8); }},
      {"no word", songs, " \t ", "ERR 4", Calls{}},
      // With 400 the last number ends at the room's last byte; with 1000 the
      // room ends inside one.
      {"as many numbers as fit", std::vector<std::u16string>(400, u"a"), "A", numbersWithin(400, 900), std::nullopt},
      {"as many numbers as fit, mIRC 7", std::vector<std::u16string>(400, u"a"), "A", numbersWithin(400, 1024),
       std::nullopt, [](Fake&) { UseClient(TextForm::Utf8); }},
      {"a number at the room's edge", std::vector<std::u16string>(1000, u"a"), "A", numbersWithin(1000, 900),
       std::nullopt},
      {"a number at the room's edge, mIRC 7", std::vector<std::u16string>(1000, u"a"), "A",
       numbersWithin(1000, 1024), std::nullopt, [](Fake&) { UseClient(TextForm::Utf8); }},
      {"an empty list", {}, "a", "0", Calls{kQueryListLength}},
      // From the entry on whose name the memory does not give, the playlist
      // file, written and read once.
      {"names from the file", {u"x", u"x", u"x"}, "b", "2 2 3",
       Calls{kQueryListLength, QueryEntryTitleWide(0), kWritePlaylist}, [](Fake& f) {
         f.answers[QueryEntryTitleWide(0)] = 0;
         f.keyExists = true;
         f.value = std::string("\"C:\\P\\winamp.exe\"") + '\0';
         f.playlistWritten = "#EXTINF:1,A\r\na.mp3\r\n#EXTINF:1,B\r\nb.mp3\r\n#EXTINF:1,bb\r\nc.mp3\r\n";
       }},
      {"names from the file, the write unanswered", {u"x"}, "b", "ERR 2",
       Calls{kQueryListLength, QueryEntryTitleWide(0), kWritePlaylist}, [](Fake& f) {
         f.answers[QueryEntryTitleWide(0)] = 0;
         f.keyExists = true;
         f.value = std::string("\"C:\\P\\winamp.exe\"") + '\0';
         f.unansweredMessage = 5;
       }},
      {"a list too long for the wait", std::vector<std::u16string>(20, u"a"), "a", "ERR 2", std::nullopt,
       [](Fake& f) { f.answerDelayMs = 20; }, 1},
      {"the length unanswered", songs, "a", "ERR 2", Calls{kQueryListLength}, [](Fake& f) { f.unansweredMessage = 3; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake = FakePlatform{};
    UseClient(TextForm::CodePage);
    PlayerWithNames(c.names);
    c.setUp(fake);
    EXPECT_EQ(Call(FIND, c.words, c.noPause), c.reply);
    if (c.messages) EXPECT_EQ(Messages(), *c.messages);
    EXPECT_LE(std::count(fake.calls.begin(), fake.calls.end(), "OpenProcess"), 1);
  }
}

}  // namespace
}  // namespace nowplay::fake
