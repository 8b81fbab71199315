// Each button procedure sends exactly its command to the real player window
// and hands the caller's text back untouched; TRACKPLAY first selects the
// entry its argument names. The playback procedures ask and set the
// player's own state: a set shows in what the player answers next. A song
// request finds entries by their names and adds to the list.
#include <gtest/gtest.h>

#include <optional>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

struct Button {
  const char* procedure;
  Message command;
};

TEST(Buttons, EachSendsItsCommandAndLeavesTheTextAlone) {
  StandinPlayer player;
  ASSERT_EQ(player.problem(), "");
  for (const Button& button : {Button{"TRACKLAST", ButtonPrevious}, Button{"TRACKPLAY", ButtonPlay},
                               Button{"TRACKPAUSE", ButtonPause}, Button{"TRACKSTOP", ButtonStop},
                               Button{"TRACKNEXT", ButtonNext}}) {
    SCOPED_TRACE(button.procedure);
    const HostCallResult call = Call(button.procedure, "hello");
    EXPECT_EQ(call.reply, "hello");
    EXPECT_EQ(player.TakeMessages(), StatusCheck() + Messages{button.command});
  }
}

struct EntryNumber {
  const char* argument;
  std::optional<uint32_t> index;  // what SetPlaylistPos carries; none: play only
};

void PrintTo(const EntryNumber& entry, std::ostream* out) { *out << "'" << entry.argument << "'"; }

// States that other code in the client's thread may leave behind (graphics
// code, other runtimes), each with the inexact flag pending as after any
// arithmetic: TRACKPLAY must select the entry the default state gives, raise
// nothing, and hand the state back as it was, flags included.
struct CallerState {
  const char* name;
  FloatingPointState state;
};

const CallerState kCallerStates[] = {
    {"default", {0x027F, 0x20, 0x1FA0}},
#if defined(__i386__)
    {"24-bit precision", {0x007F, 0x20, 0x1FA0}},
    {"64-bit precision", {0x037F, 0x20, 0x1FA0}},
#endif
    {"rounding up", {0x0A7F, 0x20, 0x5FA0}},
    {"rounding down", {0x067F, 0x20, 0x3FA0}},
    {"rounding toward zero", {0x0E7F, 0x20, 0x7FA0}},
    {"invalid, zero-divide and overflow unmasked", {0x0272, 0x20, 0x1920}},
};

// One player for the whole table: its answers do not depend on the case.
class TrackPlay : public testing::TestWithParam<EntryNumber> {
 protected:
  static void SetUpTestSuite() { player_ = new StandinPlayer(); }
  static void TearDownTestSuite() {
    delete player_;
    player_ = nullptr;
  }
  static StandinPlayer* player_;
};
StandinPlayer* TrackPlay::player_ = nullptr;

TEST_P(TrackPlay, SelectsTheEntryThenPlays) {
  ASSERT_EQ(player_->problem(), "");
  player_->TakeMessages();
  const EntryNumber& entry = GetParam();
  Messages expected = StatusCheck();
  if (entry.index) expected.push_back(SetPlaylistPos(*entry.index));
  expected.push_back(ButtonPlay);
  for (const CallerState& caller : kCallerStates) {
    SCOPED_TRACE(caller.name);
    const HostCallResult call = Call("TRACKPLAY", entry.argument, 0, &caller.state);
    EXPECT_EQ(call.reply, entry.argument);
    EXPECT_EQ(call.floatingPointBefore, caller.state);
    EXPECT_EQ(player_->TakeMessages(), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, TrackPlay,
                         testing::Values(EntryNumber{"3", 2}, EntryNumber{"1", 0}, EntryNumber{"2.9", 1},
                                         EntryNumber{"  7", 6}, EntryNumber{"5abc", 4}, EntryNumber{"1e3", 999},
                                         EntryNumber{"1d3", 999}, EntryNumber{"1.5", 0},
                                         EntryNumber{"", std::nullopt}, EntryNumber{"0", std::nullopt},
                                         EntryNumber{"-4", std::nullopt}, EntryNumber{"abc", std::nullopt},
                                         EntryNumber{"4294967297", 0}, EntryNumber{"4294967298", 1},
                                         EntryNumber{"1e999", 0}, EntryNumber{"-1e999", std::nullopt},
                                         EntryNumber{"1e-400", std::nullopt},
                                         // Exact only in double precision and round to nearest.
                                         EntryNumber{"123456789", 123456788},
                                         EntryNumber{"9223372036854775808", 0},
                                         EntryNumber{"18014398509481988", 4},
                                         EntryNumber{"9007199254740994", 0}));

struct PlaybackCase {
  const char* procedure;
  const char* argument;
  std::string reply;
  Messages sent;  // after the status check
  // The reply to an ask (no argument) right after, which sends the ask the
  // row began with; nullptr: none.
  const char* thenAsked = nullptr;
  bool player64 = false;  // a 64-bit player, for the 64-bit library only
  Client client = {};
  std::vector<std::string> tags = {};  // of the current entry's file, C:\a.mp3: "name|value"
};

void PrintTo(const PlaybackCase& c, std::ostream* out) { *out << c.procedure << " '" << c.argument << "'"; }

class Playback : public testing::TestWithParam<PlaybackCase> {};

// A player of its own for each row, as the rows change its state: level
// 200, shuffle off, repeat on, 83,999 ms into a 245 s track of 320 kbps,
// 44 kHz and 2 channels, the fifth of 12 entries.
TEST_P(Playback, AsksAndSetsThePlayer) {
  const PlaybackCase& c = GetParam();
  if (c.player64 && sizeof(void*) == 4) GTEST_SKIP() << "a row for the 64-bit library";
  PlayerSettings settings;
  settings.playlistIndex = 4;
  settings.sixtyFourBit = c.player64;
  settings.entryPaths = {"C:\\a.mp3"};
  for (const std::string& tag : c.tags) settings.tags.push_back("C:\\a.mp3|" + tag);
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call(c.procedure, c.argument, 0, nullptr, c.client).reply, c.reply);
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + c.sent);
  if (c.thenAsked == nullptr) return;
  EXPECT_EQ(Call(c.procedure).reply, c.thenAsked);
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + Messages{c.sent.front()});
}

INSTANTIATE_TEST_SUITE_P(
    Procedures, Playback,
    testing::Values(PlaybackCase{"PLAYLIST", "ignored", "5 12", {QueryListPosition, QueryListLength}},
                    PlaybackCase{"TRACKFORMAT", "", "320 44 2", {QueryBitrate, QuerySampleRate, QueryChannels}},
                    // Whole seconds, rounded down.
                    PlaybackCase{"TRACKTIME", "", "83 245", {QueryTrackPosition, QueryOutputTime}},
                    PlaybackCase{"TRACKSEEK", "-20", "-20", {QueryTrackPosition, SeekTo(63999)}},
                    // 78 % from level 200, plus 10.
                    PlaybackCase{"VOLUME", "+10", "88", {QueryVolume, SetVolume(224)}, "88"},
                    PlaybackCase{"SHUFFLE", "toggle", "1", {QueryShuffle, SetShuffle(1)}, "1"},
                    PlaybackCase{"REPEAT", "", "1", {QueryRepeat}},
                    // A question never changes the player: -666 reaches it
                    // pointer-sized, as a C caller's does.
                    PlaybackCase{"VOLUME", "", "78", {QueryVolume}, "78", true},
                    // The 8-byte request of the 64-bit library.
                    PlaybackCase{"TAG", "artist", "Artist",
                                 {QueryListPosition, QueryListLength, QueryEntryPathWide(4), QueryEntryTagWide},
                                 nullptr, true, Client{}, {"artist|Artist"}},
                    // The whole line in one call, the tags from the player's
                    // memory.
                    PlaybackCase{"NOWPLAYING",
                                 "np: %artist% - %title%[ (%album%[, %year%])] [%elapsed%/%length%] [%bitrate% kbps]",
                                 "np: Земфира - Хочешь? (Прости меня моя любовь, 2000) 1:23/4:05 320 kbps",
                                 {QueryListPosition, QueryEntryPathWide(4), QueryEntryTagWide, QueryEntryTagWide,
                                  QueryEntryTagWide, QueryEntryTagWide, QueryTrackPosition, QueryOutputTime,
                                  QueryBitrate, QueryListPosition},
                                 nullptr, false, Client{kMirc755},
                                 {"artist|Земфира", "title|Хочешь?", "album|Прости меня моя любовь", "year|2000"}}),
    [](const testing::TestParamInfo<PlaybackCase>& info) {
      return std::string(info.param.procedure) + (info.param.player64 ? "_player64" : "");
    });

// FIND through 2,000 names in the player's memory within the call's one
// limit, each asked once.
TEST(SongRequests, FindsInTwoThousandNamesFromMemory) {
  PlayerSettings settings;
  settings.entries = 2000;
  settings.numberedTitles = 2000;
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");
  EXPECT_EQ(Call("FIND", "song 1999").reply, "1 1999");
  Messages expected = StatusCheck() + Messages{QueryListLength};
  for (uint32_t position = 0; position < 2000; ++position) expected.push_back(QueryEntryTitleWide(position));
  EXPECT_EQ(player.TakeMessages(), expected);
}

TEST(SongRequests, AddsAFileThePlayerTakes) {
  StandinPlayer player;
  ASSERT_EQ(player.problem(), "");
  EXPECT_EQ(Call("ADD", " \"C:\\My Music\\a.mp3\" ").reply, "13 13");
  const Message copied{kWmCopyData, 1100, 36};  // the path in UTF-16, with its NUL
  EXPECT_EQ(player.TakeMessages(), (StatusCheck() + Messages{QueryListLength, copied, QueryListLength}));
}

}  // namespace
}  // namespace nowplay::e2e
