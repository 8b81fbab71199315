// The check every procedure begins with: which player states each procedure
// refuses, with which reply, and exactly what it sends when it runs.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <tuple>

#include "fake/fake_platform.h"
#include "host/call_frame.h"
#include "player/check_player.h"

namespace nowplay::fake {
namespace {

struct PlayerState {
  const char* name;
  bool windowExists;
  int32_t version;
  int32_t isPlaying;
  Calls check;
  int status;
};

const PlayerState kStates[] = {
    {"NoPlayer", false, 0, 0, {kFindPlayer}, 1},
    {"TooOld", true, 0x2004, 1, {kFindPlayer, kQueryVersion}, 2},
    {"Stopped", true, 0x2005, 0, {kFindPlayer, kQueryVersion, kQueryIsPlaying}, 3},
    {"Playing", true, 0x2005, 1, {kFindPlayer, kQueryVersion, kQueryIsPlaying}, 0},
};

// What each procedure does once it passes, with an empty title and, unless
// `playCommand`, no registry entry (so FILENAME does not ask for the
// playlist).
struct ProcedureCase {
  const char* name;
  Procedure procedure;
  bool runsWhenStopped;
  Calls work;
  std::string reply;
  std::string argument = "hello";
  bool playCommand = false;
  std::map<std::string, int64_t> answers = {};
};

void PrintTo(const ProcedureCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const PlayerState& s, std::ostream* out) { *out << s.name; }

const ProcedureCase kProcedures[] = {
    {"DISPNAME", DISPNAME, false, {kQueryListPosition, QueryEntryTitleWide(0), kReadTitle, "Format %s"}, ""},
    {"FILEINFO", FILEINFO, false,
     {kQueryOutputTime, kQueryListPosition, QueryEntryTitleWide(0), kReadTitle, "Format %i %s"}, "0 "},
    {"FILENAME", FILENAME, false, {kQueryListPosition, QueryEntryPathWide(0), kOpenPlayCommand, "Format %s"}, ""},
    {"FILENAME_playlist", FILENAME, false,
     {kQueryListPosition, QueryEntryPathWide(0), kOpenPlayCommand, "RegQuery 1024", "RegClose", "Settings C:\\P\\paths.ini Winamp inidir",
      "Expand %LOCALAPPDATA%", "StampAt C:\\P\\WINAMP.m3u", kWritePlaylist, "Open C:\\P\\WINAMP.m3u", "Format %s"},
     "", "", true},
    {"TRACKLAST", TRACKLAST, true, {"Send 273 40044 0"}, "hello"},
    {"TRACKPLAY", TRACKPLAY, true, {kEnterDefaultFloatingPoint, kLeaveDefaultFloatingPoint, "Send 273 40045 0"}, "hello"},
    // A refused TRACKPLAY selects no entry either.
    {"TRACKPLAY_entry3", TRACKPLAY, true,
     {kEnterDefaultFloatingPoint, kLeaveDefaultFloatingPoint, "Send 1024 2 121", "Send 273 40045 0"}, "3", "3"},
    {"TRACKPAUSE", TRACKPAUSE, true, {"Send 273 40046 0"}, "hello"},
    {"TRACKSTOP", TRACKSTOP, true, {"Send 273 40047 0"}, "hello"},
    {"TRACKNEXT", TRACKNEXT, true, {"Send 273 40048 0"}, "hello"},
    {"PLAYLIST", PLAYLIST, true, {kQueryListPosition, "Send 1024 0 124", "Format %i %i"}, "5 12", "hello", false,
     {{kQueryListPosition, 4}, {"Send 1024 0 124", 12}}},
    {"PLAYLIST_empty", PLAYLIST, true, {kQueryListPosition, "Send 1024 0 124", "Format %i %i"}, "0 0", "", false,
     {{kQueryListPosition, -1}}},
    // Winamp answers position 0 for an empty list.
    {"PLAYLIST_emptyAtZero", PLAYLIST, true, {kQueryListPosition, "Send 1024 0 124", "Format %i %i"}, "0 0"},
    {"REPEAT", REPEAT, true, {"Send 1024 0 251", "Format %i"}, "1", "", false, {{"Send 1024 0 251", 7}}},
    {"SHUFFLE", SHUFFLE, true, {"Send 1024 0 250", "Send 1024 0 252", "Format %i"}, "0", "toggle", false,
     {{"Send 1024 0 250", 1}}},
    {"TRACKFORMAT", TRACKFORMAT, false, {"Send 1024 1 126", "Send 1024 0 126", "Send 1024 2 126", "Format %i %i %i"},
     "320 44 2",
     "hello", false, {{"Send 1024 1 126", 320}, {"Send 1024 0 126", 44}, {"Send 1024 2 126", 2}}},
    {"TRACKSEEK", TRACKSEEK, false, {"Send 1024 0 105", "Send 1024 70500 106"}, "-20", "-20", false,
     {{"Send 1024 0 105", 90500}}},
    // The status check's own errors come before the argument's.
    {"TRACKSEEK_notANumber", TRACKSEEK, false, {"Format ERR %i"}, "ERR 4"},
    {"TRACKTIME", TRACKTIME, false, {"Send 1024 0 105", kQueryOutputTime, "Format %i %i"}, "83 245", "hello", false,
     {{"Send 1024 0 105", 83999}, {kQueryOutputTime, 245}}},
    {"TRACKTIME_underASecond", TRACKTIME, false, {"Send 1024 0 105", kQueryOutputTime, "Format %i %i"}, "0 245",
     "hello", false, {{"Send 1024 0 105", 999}, {kQueryOutputTime, 245}}},
    {"TRACKTIME_noPosition", TRACKTIME, false, {"Send 1024 0 105", kQueryOutputTime, "Format %i %i"}, "-1 245",
     "hello", false, {{"Send 1024 0 105", -1}, {kQueryOutputTime, 245}}},
    {"ENTRYNAME", ENTRYNAME, true,
     {kQueryListPosition, kQueryListLength, QueryEntryTitleWide(4), kOpenPlayCommand, "Format %s"}, "", "+1", false,
     {{kQueryListPosition, 3}, {kQueryListLength, 12}}},
    {"ENTRYFILE", ENTRYFILE, true, {kQueryListLength, QueryEntryPathWide(1), kOpenPlayCommand, "Format %s"}, "", "2",
     false, {{kQueryListLength, 12}}},
    // The names from the player's memory until it gives none, then from
    // its playlist file, looked for once.
    {"FIND", FIND, true, {kQueryListLength, QueryEntryTitleWide(0), kOpenPlayCommand, "Format %s"}, "0", "beat", false,
     {{kQueryListLength, 2}}},
    {"ADD", ADD, true,
     {kQueryListLength, "CopyData 1100 C:\\a b.mp3", kQueryListLength, "CopyData 100 C:\\a b.mp3", kQueryListLength,
      "Format %s"},
     "", " \"C:\\a b.mp3\" "},
    {"VOLUME", VOLUME, true, {"Send 1024 -666 122", "Send 1024 224 122", "Format %i"},
     "88", "+10", false,
     {{"Send 1024 -666 122", 200}}},
};

// Only Winamp answers these; the others ask the system's media session
// where Winamp cannot be asked.
bool NeedsWinamp(Procedure procedure) {
  for (const Procedure winampOnly : {FILENAME, PLAYLIST, TRACKFORMAT, ENTRYNAME, ENTRYFILE, FIND, ADD, VOLUME}) {
    if (procedure == winampOnly) return true;
  }
  return false;
}

void RegisterPlayCommand() {
  Fake().keyExists = true;
  Fake().value = std::string("\"C:\\P\\winamp.exe\"") + '\0';
}

class ProcedureGate : public FakePlatformTest,
                      public testing::WithParamInterface<std::tuple<ProcedureCase, PlayerState>> {};

TEST_P(ProcedureGate, RefusesWithTheStatusOrRuns) {
  const auto& [procedure, state] = GetParam();
  if (state.windowExists) PlayerAnswers(state.version, state.isPlaying);
  if (procedure.playCommand) RegisterPlayCommand();
  for (const auto& [message, answer] : procedure.answers) fake.answers[message] = answer;
  const bool passes = state.status == 0 || (state.status == 3 && procedure.runsWhenStopped);

  const std::string reply = Call(procedure.procedure, procedure.argument);

  if (passes) {
    EXPECT_EQ(reply, procedure.reply);
    EXPECT_EQ(fake.calls, state.check + procedure.work);
  } else {
    // There is no session here: Winamp's status stands.
    const bool asksTheSession = (state.status == 1 || state.status == 2) && !NeedsWinamp(procedure.procedure);
    EXPECT_EQ(reply, "ERR " + std::to_string(state.status));
    EXPECT_EQ(fake.calls, state.check + (asksTheSession ? Calls{kOpenMediaSession} : Calls{}) + Calls{"Format ERR %i"});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedureAndState, ProcedureGate,
                         testing::Combine(testing::ValuesIn(kProcedures), testing::ValuesIn(kStates)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

bool IsMessage(const std::string& call) {
  return call.rfind("Send ", 0) == 0 || call.rfind("GetText ", 0) == 0 || call.rfind("CopyData ", 0) == 0;
}

class UnansweredMessage : public FakePlatformTest, public testing::WithParamInterface<ProcedureCase> {};

// Whichever message a playing player leaves unanswered, the call replies
// "ERR 2" and sends nothing after it.
TEST_P(UnansweredMessage, EndsTheCallWithErr2) {
  const ProcedureCase& procedure = GetParam();
  const Calls whole = kStates[3].check + procedure.work;
  size_t position = 0;
  for (auto sent = whole.begin(); sent != whole.end(); ++sent) {
    if (!IsMessage(*sent)) continue;
    SCOPED_TRACE(*sent);
    fake = FakePlatform{};
    PlayerPlaying();
    if (procedure.playCommand) RegisterPlayCommand();
    for (const auto& [message, answer] : procedure.answers) fake.answers[message] = answer;
    fake.unansweredMessage = ++position;
    EXPECT_EQ(Call(procedure.procedure, procedure.argument), "ERR 2");
    EXPECT_EQ(fake.calls, Calls(whole.begin(), sent + 1) + Calls{"Format ERR %i"});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProcedure, UnansweredMessage, testing::ValuesIn(kProcedures),
                         [](const auto& info) { return std::string(info.param.name); });

// One limit for the whole call, not one per message, also where the clock
// wraps; a message is not sent once the limit is spent. A call made from
// inside one of its messages has a limit and a window of its own.
TEST_F(FakePlatformTest, OneWaitLimitForTheWholeCall) {
  const struct {
    uint32_t answerDelayMs;
    uint32_t clockAtStart;
    std::vector<uint32_t> timeouts;
    std::string reply;
    int32_t noPause = 0;
    size_t nestedCallAt = 0;  // a TRACKNEXT runs inside this message
    bool nestedFindsPlayer = true;
  } cases[] = {
      {0, 0, {3000, 3000, 3000, 3000, 3000, 3000}, "0 "},
      {1000, 0, {3000, 2000, 1000}, "ERR 2"},
      {500, 0xFFFFFC00, {3000, 2500, 2000, 1500, 1000, 500}, "0 "},
      {100, 0, {250, 150, 50}, "ERR 2", 1},
      // The nested call's three messages come second to fourth; its 2.1 s
      // count toward this call's 3 s.
      {700, 0, {3000, 2300, 3000, 2300, 1600}, "ERR 2", 0, 2},
      {0, 0, {3000, 3000, 3000, 3000, 3000, 3000}, "0 ", 0, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answerDelayMs << " ms from " << c.clockAtStart);
    fake = FakePlatform{};
    PlayerPlaying();
    fake.answerDelayMs = c.answerDelayMs;
    fake.milliseconds = c.clockAtStart;
    fake.nestedCallAt = c.nestedCallAt;
    fake.nestedCall = [this, &c] {
      fake.playerRuns = c.nestedFindsPlayer;
      Call(TRACKNEXT);
      fake.playerRuns = true;
    };
    EXPECT_EQ(Call(FILEINFO, "", c.noPause), c.reply);  // six messages when all are answered
    EXPECT_EQ(fake.timeouts, c.timeouts);
  }
}

class CheckPlayerTest : public FakePlatformTest {};

TEST_F(CheckPlayerTest, ClassifiesTheAnswers) {
  PlayerCall call(0);
  struct Answers {
    int32_t version;
    int32_t isPlaying;
    PlayerStatus status;
  };
  const Answers cases[] = {{-1, 1, PlayerStatus::PlayerTooOld}, {INT_MIN, 1, PlayerStatus::PlayerTooOld},
                           {INT_MAX, 1, PlayerStatus::Ready},      {0x2005, 2, PlayerStatus::NotPlaying},
                           {0x2005, -1, PlayerStatus::NotPlaying}};
  for (const Answers& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.isPlaying);
    PlayerAnswers(c.version, c.isPlaying);
    EXPECT_EQ(CheckPlayer(call), c.status);
  }
}

TEST_F(CheckPlayerTest, ForgetsAWindowThatIsGone) {
  PlayerPlaying();
  PlayerCall call(0);
  ASSERT_EQ(CheckPlayer(call), PlayerStatus::Ready);
  ASSERT_NE(call.window, nullptr);
  fake.playerRuns = false;
  EXPECT_EQ(CheckPlayer(call), PlayerStatus::NoPlayer);
  EXPECT_EQ(call.window, nullptr);
}

}  // namespace
}  // namespace nowplay::fake
