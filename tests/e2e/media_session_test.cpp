// Without a Winamp window the system's media session answers: here the
// stand-in (standin_session.cpp) playing what NOWPLAY_SESSION's file says.
// One that does not answer in time gives ERR 2 within the call's limit, and
// the worker left waiting outlives the unloaded library, releasing all.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

// 60 s in, as of 5 s ago, at double speed: 70 s of 245 s now.
const std::string kSong =
    "app=Microsoft.ZuneMusic_8wekyb3d8bbwe!ZuneMusic\ntitle=Хочешь?\nartist=Земфира\n"
    "album=Прости меня моя любовь\nend_ms=245000\nposition_ms=60000\nupdated_ago_ms=5000\nrate=2\n";
constexpr DWORD kLimitMs = 3000;  // the call's one wait
constexpr DWORD kMarginMs = 1000;

struct SessionCase {
  const char* name;
  const char* session;  // added to kSong; nullptr: no file, no session
  const char* procedure;
  const char* argument;
  const char* reply;
  const char* presses = "";  // what the app was asked to do
  DWORD waitMs = 0;          // how long the call waits for the session
  DWORD sleepMs = 0;         // GetPlaybackInfo's time (scaled)
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

// The count of the stand-in's live objects, once it is 0 or the margin has
// passed: the worker lets go of the session just after the call returns.
std::string LiveObjects(const std::string& file) {
  std::string live;
  for (DWORD start = GetTickCount(); (live = ReadFileBytes(file + ".live")) != "0\n" &&
                                     GetTickCount() - start < kMarginMs * TimeScale();) {
    Sleep(10);
  }
  return live;
}
class MediaSession : public testing::TestWithParam<SessionCase> {};

TEST_P(MediaSession, AnswersWithoutAWinampWindow) {
  const SessionCase& c = GetParam();
  ASSERT_TRUE(NoPlayerWindow());
  const std::string file = ScratchDirectory(c.name) + "\\session.txt";
  const DWORD sleepMs = c.sleepMs * TimeScale();
  if (c.session) WriteFileBytes(file, kSong + c.session + "sync_sleep_ms=" + std::to_string(sleepMs) + "\n");
  SetEnvironmentVariableA("NOWPLAY_SESSION", file.c_str());

  const DWORD start = GetTickCount();
  EXPECT_EQ(Call(c.procedure, c.argument, 0, nullptr, Client{kMirc755}).reply, c.reply);
  const DWORD took = GetTickCount() - start;
  EXPECT_LE(took, c.waitMs + kMarginMs * TimeScale());
  EXPECT_GE(took + 100, c.waitMs);
  EXPECT_EQ(ReadFileBytes(file + ".presses"), c.presses);
  if (c.waitMs != 0) {
    // The library is unloaded; its worker still waits on the app. Once that
    // is over, this process lives on and the worker has let go of it all.
    const DWORD workerEnds = std::max(sleepMs, c.waitMs) + kMarginMs * TimeScale();
    Sleep(workerEnds - std::min(workerEnds, GetTickCount() - start));
    EXPECT_EQ(LiveObjects(file), "0\n");
    WriteFileBytes(file, kSong);
    EXPECT_EQ(Call("TRACKTIME").reply, "70 245");
  }
  EXPECT_EQ(LiveObjects(file), "0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MediaSession,
    testing::Values(
        SessionCase{"Line", "", "NOWPLAYING", "%player%: %artist% - %title% (%elapsed%/%length%)[ %bitrate% kbps]",
                    "ZuneMusic: Земфира - Хочешь? (1:10/4:05)"},
        SessionCase{"Tag", "", "TAG", "album", "Прости меня моя любовь"},
        SessionCase{"TimeBroughtUpToNow", "", "TRACKTIME", "", "70 245"},
        SessionCase{"Press", "", "TRACKNEXT", "hello", "hello", "next\n"},
        SessionCase{"RefusedPress", "refuse=1\n", "TRACKNEXT", "hello", "hello", "next\n"},
        SessionCase{"NoSession", nullptr, "TRACKTIME", "", "ERR 1"},
        SessionCase{"NeverAnswers", "", "TRACKTIME", "", "ERR 2", "", kLimitMs, 2 * kLimitMs},
        SessionCase{"OperationsNeverEnd", "hang=async\n", "TRACKTIME", "", "ERR 2", "", kLimitMs}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nowplay::e2e
