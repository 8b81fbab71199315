// Every procedure checks the player first: without a usable player it
// answers "ERR n" and sends nothing more; the buttons also run on a stopped
// or paused player, the information procedures only on a playing one.
#include <gtest/gtest.h>

#include <map>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

const std::map<std::string, Message> kButtonOf = {
    {"TRACKLAST", ButtonPrevious}, {"TRACKNEXT", ButtonNext}, {"TRACKPAUSE", ButtonPause},
    {"TRACKPLAY", ButtonPlay},     {"TRACKSTOP", ButtonStop},
};

bool IsTransport(const std::string& procedure) { return kButtonOf.count(procedure) != 0; }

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
  const char* informationReply;  // nullptr: the procedure runs
  const char* transportReply;    // nullptr: the button is pressed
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
    const HostCallResult call = Call(procedure, "hello");
    const Messages received = player.TakeMessages();
    const char* refusal = IsTransport(procedure) ? state.transportReply : state.informationReply;
    if (refusal != nullptr) {
      EXPECT_EQ(call.reply, refusal);
      // Refused before anything but the check reached the player.
      EXPECT_EQ(received, std::string(refusal) == "ERR 2" ? versionOnly : StatusCheck());
    } else if (IsTransport(procedure)) {
      EXPECT_EQ(call.reply, "hello");
      EXPECT_EQ(received, StatusCheck() + Messages{kButtonOf.at(procedure)});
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
