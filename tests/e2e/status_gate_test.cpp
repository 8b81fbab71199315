// Every procedure checks the player first: without a usable player it
// answers "ERR n" and sends nothing more. The buttons, the volume, shuffle,
// repeat, the list place and its entries also run on a stopped or paused
// player, the
// others only on a playing one; an argument a procedure does not take is
// answered once past the check.
#include <gtest/gtest.h>

#include <map>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

// What a procedure does with the argument "hello" once past the check.
struct PastTheCheck {
  bool runsWhenStopped;
  const char* reply;  // nullptr: an answer of its own, not an error
  Messages sent;      // after the check, when `reply` is given
};

// The player's title is "1. Song - Winamp"; its other answers are
// PlayerSettings' own.
const std::map<std::string, PastTheCheck> kPastTheCheck = {
    {"DISPNAME", {false, " Song ", {QueryListPosition, QueryEntryTitleWide(0), ReadTitle}}},
    {"FILEINFO", {false, "245 1", {QueryOutputTime, QueryListPosition, QueryEntryTitleWide(0), ReadTitle}}},
    {"FILENAME", {false, nullptr, {}}},  // its route depends on the machine
    {"TRACKLAST", {true, "hello", {ButtonPrevious}}},
    {"TRACKNEXT", {true, "hello", {ButtonNext}}},
    {"TRACKPAUSE", {true, "hello", {ButtonPause}}},
    {"TRACKPLAY", {true, "hello", {ButtonPlay}}},
    {"TRACKSTOP", {true, "hello", {ButtonStop}}},
    {"PLAYLIST", {true, "1 12", {QueryListPosition, QueryListLength}}},
    {"REPEAT", {true, "ERR 4", {}}},
    {"SHUFFLE", {true, "ERR 4", {}}},
    {"TRACKFORMAT", {false, "320 44 2", {QueryBitrate, QuerySampleRate, QueryChannels}}},
    {"TRACKSEEK", {false, "ERR 4", {}}},
    {"TRACKTIME", {false, "83 245", {QueryTrackPosition, QueryOutputTime}}},
    {"VOLUME", {true, "ERR 4", {}}},
    {"ENTRYFILE", {true, "ERR 4", {}}},
    {"ENTRYNAME", {true, "ERR 4", {}}},
    // A tag of the first entry, whose path the player gives in neither form.
    {"TAG", {true, "", {QueryListPosition, QueryListLength, QueryEntryPathWide(0), QueryEntryPath(0)}}},
    {"NOWPLAYING", {true, "hello", {}}},  // a template without fields
    {"FIND", {true, nullptr, {}}},        // names from the playlist file, whose route depends on the machine
    {"ADD", {true, "13 13", {QueryListLength, Message{kWmCopyData, 1100, 12}, QueryListLength}}},
};

TEST(StatusGate, NoPlayerRefusesEveryProcedure) {
  ASSERT_TRUE(NoPlayerWindow());
  for (const std::string& procedure : kAllProcedures) {
    const HostCallResult call = Call(procedure, "hello");
    EXPECT_EQ(call.reply, "ERR 1") << procedure;
  }
}

struct PlayerState {
  const char* name;
  int32_t version;
  int32_t playing;
  const char* playingOnlyReply;  // nullptr: the procedure runs
  const char* stoppedTooReply;   // likewise, for one that also runs when stopped
};

void PrintTo(const PlayerState& state, std::ostream* out) { *out << state.name; }

class StatusGateByState : public testing::TestWithParam<PlayerState> {};

TEST_P(StatusGateByState, RunsOrRefusesEachProcedure) {
  const PlayerState& state = GetParam();
  PlayerSettings settings;
  settings.version = state.version;
  settings.playing = state.playing;
  settings.title = "1. Song - Winamp";
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  const Messages versionOnly = {QueryVersion};
  for (const std::string& procedure : kAllProcedures) {
    SCOPED_TRACE(procedure);
    const PastTheCheck& past = kPastTheCheck.at(procedure);
    const HostCallResult call = Call(procedure, "hello");
    const Messages received = player.TakeMessages();
    const char* refusal = past.runsWhenStopped ? state.stoppedTooReply : state.playingOnlyReply;
    if (refusal != nullptr) {
      EXPECT_EQ(call.reply, refusal);
      // Refused before anything but the check reached the player.
      EXPECT_EQ(received, std::string(refusal) == "ERR 2" ? versionOnly : StatusCheck());
    } else if (past.reply != nullptr) {
      EXPECT_EQ(call.reply, past.reply);
      EXPECT_EQ(received, StatusCheck() + past.sent);
    } else {
      EXPECT_NE(call.reply.substr(0, 4), "ERR ");
      ASSERT_GE(received.size(), 2u);
      EXPECT_EQ(Messages(received.begin(), received.begin() + 2), StatusCheck());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, StatusGateByState,
    testing::Values(PlayerState{"VersionJustTooOld", 0x2004, 1, "ERR 2", "ERR 2"},
                    PlayerState{"VersionNegative", -1, 1, "ERR 2", "ERR 2"},
                    PlayerState{"VersionZero", 0, 0, "ERR 2", "ERR 2"},
                    PlayerState{"OldestAcceptedPlaying", 0x2005, 1, nullptr, nullptr},
                    PlayerState{"Stopped", 0x2005, 0, "ERR 3", nullptr},
                    PlayerState{"Paused", 0x2005, 3, "ERR 3", nullptr},
                    PlayerState{"PlayingAnswerTwo", 0x2005, 2, "ERR 3", nullptr}),
    [](const testing::TestParamInfo<PlayerState>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nowplay::e2e
