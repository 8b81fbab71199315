// Faults end to end: a player that goes away between two calls, answers
// nothing but 0, or is busy or hung, a playlist file that cannot be opened,
// a very long playlist, and the library loaded, called and freed ten
// thousand times in one host process that must then exit cleanly without
// having grown.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

const std::string kPlaylist = "#EXTM3U\r\n#EXTINF:200,A - B\r\nC:\\a.mp3\r\n#EXTINF:180,C - D\r\nD:\\b.mp3\r\n";
const char kTitle[] = "12. Artist - Song - Winamp";

// The player files, named by the play command for the whole case, and a
// stand-in that shows a title too.
struct RegisteredPlayerFiles : PlayerFiles {
  explicit RegisteredPlayerFiles(const std::string& caseName)
      : PlayerFiles(caseName), command(PlayCommand::QuotedProgram(directory + "\\winamp.exe"), REG_SZ) {}
  PlayerSettings Writing(const std::string& contents, int32_t index) const {
    PlayerSettings settings = PlayerFiles::Writing(contents, index);
    settings.title = kTitle;
    return settings;
  }
  PlayCommand command;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The library kept loaded across calls, as a client that never unloads it
// would: a window found once and kept would show here, not in the client's
// reload per call.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::string& path) : library_(LoadLibraryA(path.c_str())) {
    if (library_ == nullptr) return;
    LoadInfo info{kMirc635, nullptr, 1, 0, 0, 0};
    if (auto loadDll = Get<void(WINAPI*)(LoadInfo*)>("LoadDll")) loadDll(&info);
  }
  ~LoadedLibrary() {
    if (library_ == nullptr) return;
    if (auto unloadDll = Get<int32_t(WINAPI*)(int32_t)>("UnloadDll")) unloadDll(0);
    FreeLibrary(library_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  std::string Call(const std::string& procedure, const std::string& argument) {
    auto function = Get<int32_t(WINAPI*)(HWND, HWND, char*, char*, BOOL, BOOL)>(procedure.c_str());
    if (function == nullptr) return "(no " + procedure + ")";
    char data[kReplyLimit + 1] = {};
    argument.copy(data, kReplyLimit - 1);
    char parameters[16] = {};
    EXPECT_EQ(function(nullptr, nullptr, data, parameters, TRUE, FALSE), 3) << procedure;
    return data;
  }

 private:
  template <typename Function>
  Function Get(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
  }
  HMODULE library_;
};

enum class Host { ReloadsForEveryCall, KeepsTheLibraryLoaded };

void PrintTo(Host host, std::ostream* out) {
  *out << (host == Host::ReloadsForEveryCall ? "ReloadsForEveryCall" : "KeepsTheLibraryLoaded");
}

class PlayerGone : public testing::TestWithParam<Host> {};

TEST_P(PlayerGone, NextCallFindsNoPlayer) {
  const RegisteredPlayerFiles files("PlayerGone");
  ASSERT_EQ(files.command.problem(), "");
  StandinPlayer player(files.Writing(kPlaylist, 1));
  ASSERT_EQ(player.problem(), "");
  std::unique_ptr<LoadedLibrary> kept;
  if (GetParam() == Host::KeepsTheLibraryLoaded) kept = std::make_unique<LoadedLibrary>(LibraryPath());
  auto call = [&](const std::string& procedure) {
    return kept ? kept->Call(procedure, "hello") : Call(procedure, "hello").reply;
  };

  // "hello" is not an argument the remote's procedures take.
  const std::map<std::string, std::string> whilePlaying = {
      {"DISPNAME", " Artist - Song "}, {"FILEINFO", "245 12"},  {"FILENAME", "D:\\b.mp3\n"},
      {"TRACKLAST", "hello"},          {"TRACKNEXT", "hello"},  {"TRACKPAUSE", "hello"},
      {"TRACKPLAY", "hello"},          {"TRACKSTOP", "hello"},  {"PLAYLIST", "2 12"},
      {"REPEAT", "ERR 4"},             {"SHUFFLE", "ERR 4"},    {"TRACKFORMAT", "320 44 2"},
      {"TRACKSEEK", "ERR 4"},          {"TRACKTIME", "83 245"}, {"VOLUME", "ERR 4"},
      {"ENTRYFILE", "ERR 4"},          {"ENTRYNAME", "ERR 4"},  {"TAG", ""},
      {"NOWPLAYING", "hello"},         {"FIND", "0"},           {"ADD", "13 13"}};
  for (const std::string& procedure : kAllProcedures) {
    EXPECT_EQ(call(procedure), whilePlaying.at(procedure)) << procedure;
  }
  player.End();
  ASSERT_TRUE(NoPlayerWindow());
  for (const std::string& procedure : kAllProcedures) EXPECT_EQ(call(procedure), "ERR 1") << procedure;
}

INSTANTIATE_TEST_SUITE_P(Hosts, PlayerGone,
                         testing::Values(Host::ReloadsForEveryCall, Host::KeepsTheLibraryLoaded),
                         [](const testing::TestParamInfo<Host>& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

// A player that answers 0 to everything (and has no title and writes no
// playlist): version 0 is too old, so every procedure is refused after that
// one question, and FILENAME leaves the playlist file alone.
TEST(ZeroPlayer, RefusesEveryProcedureAfterTheVersion) {
  const RegisteredPlayerFiles files("ZeroPlayer");
  ASSERT_EQ(files.command.problem(), "");
  WriteFileBytes(files.playlist, kPlaylist);
  PlayerSettings zero;
  zero.version = 0;
  zero.playing = 0;
  zero.outputTime = 0;
  zero.positionMs = zero.entries = zero.volume = zero.shuffle = zero.repeat = 0;
  zero.format = {0, 0, 0};
  StandinPlayer player(zero);
  ASSERT_EQ(player.problem(), "");

  for (const std::string& procedure : kAllProcedures) {
    EXPECT_EQ(Call(procedure, "hello").reply, "ERR 2") << procedure;
    EXPECT_EQ(player.TakeMessages(), Messages{QueryVersion}) << procedure;
  }
  EXPECT_EQ(ReadFileBytes(files.playlist), kPlaylist);
}

struct BusyCase {
  const char* name;
  const char* procedure;
  const char* argument;
  Message stalled;
  uint32_t stallMs;
  bool hungBeforeTheCall;  // the player has taken no message for over 5 s when the call comes
  std::string reply;
  Messages received;
  double minMs;
  double maxMs;
  Client client = {};
  std::vector<std::string> entryPaths = {};  // from the current entry on, whose tags the player holds
};

void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.name; }

class BusyPlayer : public testing::TestWithParam<BusyCase> {};

// The client's thread is held at most 3 s for the whole call (0.25 s with
// the no-pause flag), and not at all by a player that Windows sees as hung;
// what went unanswered is "ERR 2" with nothing sent after it.
TEST_P(BusyPlayer, HoldsTheClientAtMostThreeSeconds) {
  const BusyCase& c = GetParam();
  const RegisteredPlayerFiles files(c.name);
  ASSERT_EQ(files.command.problem(), "");
  PlayerSettings settings = files.Writing(kPlaylist, 1);
  settings.stalled = c.stalled;
  settings.stallMs = c.stallMs;
  settings.entryPaths = c.entryPaths;
  settings.tags = {"C:\\a.mp3|artist|Artist"};
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");
  if (c.hungBeforeTheCall) {
    HWND window = FindWindowA("Winamp v1.x", nullptr);
    ASSERT_TRUE(PostMessageA(window, c.stalled.message, c.stalled.wParam, c.stalled.lParam));
    for (int waited = 0; waited < 10000 && !IsHungAppWindow(window); waited += 100) Sleep(100);
    ASSERT_TRUE(IsHungAppWindow(window));
    player.TakeMessages();
  }

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Call(c.procedure, c.argument, 0, nullptr, c.client).reply, c.reply);
  const double elapsed = MillisecondsSince(start);
  EXPECT_EQ(player.TakeMessages(), c.received);
  EXPECT_GE(elapsed, c.minMs);
  EXPECT_LT(elapsed, c.maxMs);
  std::printf("%s: %.0f ms\n", c.name, elapsed);
  // The player, once it has taken the stalled message, answers the next
  // call: a request read late found its memory where it was.
  if (c.stalled == QueryEntryTagWide) {
    EXPECT_EQ(Call("PLAYLIST").reply, "2 12");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, BusyPlayer,
    testing::Values(
        BusyCase{"SlowAnswer", "DISPNAME", "", ReadTitle, 1000, false, " Artist - Song ",
                 StatusCheck() + Messages{QueryListPosition, QueryEntryTitleWide(1), ReadTitle}, 1000, 3000},
        BusyCase{"Version", "DISPNAME", "", QueryVersion, 6000, false, "ERR 2", {QueryVersion}, 2900, 4000},
        BusyCase{"PlayingState", "FILEINFO", "", QueryIsPlaying, 6000, false, "ERR 2", StatusCheck(), 2900, 4000},
        BusyCase{"Button", "TRACKNEXT", "hello", ButtonNext, 6000, false, "ERR 2",
                 StatusCheck() + Messages{ButtonNext}, 2900, 4000},
        BusyCase{"EntrySelection", "TRACKPLAY", "3", SetPlaylistPos(2), 6000, false, "ERR 2",
                 StatusCheck() + Messages{SetPlaylistPos(2)}, 2900, 4000},
        BusyCase{"Title", "DISPNAME", "", ReadTitle, 6000, false, "ERR 2",
                 StatusCheck() + Messages{QueryListPosition, QueryEntryTitleWide(1), ReadTitle}, 2900, 4000},
        BusyCase{"WriteRequest", "FILENAME", "", WritePlaylist, 6000, false, "ERR 2",
                 StatusCheck() + EntryPathQuestions(1) + Messages{WritePlaylist}, 2900, 4000},
        // Held up for less than the 5 s after which Windows takes it for hung.
        BusyCase{"TagRequest", "TAG", "artist", QueryEntryTagWide, 4000, false, "ERR 2",
                 StatusCheck() + Messages{QueryListPosition, QueryListLength, QueryEntryPathWide(1), QueryEntryTagWide},
                 2900, 4000, Client{}, {"C:\\a.mp3"}},
        BusyCase{"LineTagRequest", "NOWPLAYING", "%state%: %artist%", QueryEntryTagWide, 4000, false, "ERR 2",
                 StatusCheck() + Messages{QueryListPosition, QueryEntryPathWide(1), QueryEntryTagWide}, 2900, 4000,
                 Client{}, {"C:\\a.mp3"}},
        BusyCase{"AlreadyHung", "TRACKNEXT", "hello", QueryVersion, 15000, true, "ERR 2", {}, 0, 1000},
        BusyCase{"NoPause", "DISPNAME", "", ReadTitle, 6000, false, "ERR 2",
                 StatusCheck() + Messages{QueryListPosition, QueryEntryTitleWide(1), ReadTitle}, 200, 500,
                 Client{kMirc635, 1}}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

enum class Obstacle { DirectoryInItsPlace, NoSuchDirectory, HeldOpenWithoutSharing };

struct ObstacleCase {
  const char* name;
  Obstacle obstacle;
};

void PrintTo(const ObstacleCase& c, std::ostream* out) { *out << c.name; }

class UnreadablePlaylist : public testing::TestWithParam<ObstacleCase> {};

// The player is asked to write the file as usual; what then cannot be
// opened gives an empty reply.
TEST_P(UnreadablePlaylist, RepliesEmpty) {
  const ObstacleCase& c = GetParam();
  const RegisteredPlayerFiles files(c.name);
  ASSERT_EQ(files.command.problem(), "");
  HANDLE held = INVALID_HANDLE_VALUE;
  switch (c.obstacle) {
    case Obstacle::DirectoryInItsPlace:
      ASSERT_TRUE(CreateDirectoryA(files.playlist.c_str(), nullptr));
      break;
    case Obstacle::NoSuchDirectory:
      ASSERT_TRUE(RemoveDirectoryA(files.directory.c_str()));
      break;
    case Obstacle::HeldOpenWithoutSharing:
      WriteFileBytes(files.playlist, kPlaylist);
      held = CreateFileA(files.playlist.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      break;
  }
  StandinPlayer player(files.Writing(kPlaylist, 1));
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call("FILENAME").reply, "");
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + EntryPathQuestions(1) + Messages{WritePlaylist});
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  if (c.obstacle == Obstacle::DirectoryInItsPlace) {
    EXPECT_EQ(GetFileAttributesA(files.playlist.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnreadablePlaylist,
                         testing::Values(ObstacleCase{"DirectoryInItsPlace", Obstacle::DirectoryInItsPlace},
                                         ObstacleCase{"NoSuchDirectory", Obstacle::NoSuchDirectory},
                                         ObstacleCase{"HeldOpenWithoutSharing", Obstacle::HeldOpenWithoutSharing}),
                         [](const testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

std::string EntryPath(int entry) {
  return "C:\\Music\\Artist " + std::to_string(entry) + "\\Song " + std::to_string(entry) + ".mp3";
}

TEST(LongPlaylist, LastOfHundredThousandEntries) {
  constexpr int kEntries = 100000;
  std::string contents = "#EXTM3U\r\n";
  for (int entry = 0; entry < kEntries; ++entry) {
    contents += "#EXTINF:180,Artist " + std::to_string(entry) + " - Song " + std::to_string(entry) + "\r\n";
    contents += EntryPath(entry) + "\r\n";
  }
  const RegisteredPlayerFiles files("LongPlaylist");
  ASSERT_EQ(files.command.problem(), "");
  StandinPlayer player(files.Writing(contents, kEntries - 1));
  ASSERT_EQ(player.problem(), "");

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Call("FILENAME").reply, EntryPath(kEntries - 1) + "\n");
  const double elapsed = MillisecondsSince(start);
  std::printf("FILENAME on %d entries (%zu bytes), last entry: %.0f ms\n", kEntries, contents.size(), elapsed);
  // A scan that is not linear in the file's size shows as seconds here.
  EXPECT_LT(elapsed, 5000.0);
}

// The host's own report of its run, "name value..." per line (see
// nowplay_host.cpp).
std::map<std::string, std::vector<std::string>> ReadReport(const std::string& output) {
  std::map<std::string, std::vector<std::string>> report;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, word;
    words >> name;
    if (name == "reply") words >> name;
    std::vector<std::string>& values = report[name];
    while (words >> word) values.push_back(word);
  }
  return report;
}

std::string FromHex(const std::vector<std::string>& words) {
  std::string bytes;
  const std::string hex = words.empty() ? "" : words[0];
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

size_t CountOf(const Messages& messages, const Message& wanted) {
  return static_cast<size_t>(std::count(messages.begin(), messages.end(), wanted));
}

// The client's whole cycle six hundred times in a host process of its
// own, which must then exit with 0: a library that leaves anything behind
// for the process's exit (an exit handler, a thread, a hook) crashes it
// there once its code is gone.
TEST(LoadCycles, SixHundredInOneProcessThatExitsCleanly) {
  constexpr int kCycles = 600;
  const RegisteredPlayerFiles files("LoadCycles");
  ASSERT_EQ(files.command.problem(), "");
  PlayerSettings settings = files.Writing(kPlaylist, 1);
  settings.lifetimeMs = 35000 * TimeScale();
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunProgram("\"" + HostPath() + "\" --cycles=" + std::to_string(kCycles) + " \"" +
                                        LibraryPath() + "\" DISPNAME TRACKNEXT FILENAME",
                                    31000 * TimeScale());
  const double elapsed = MillisecondsSince(start);
  ASSERT_EQ(run.problem, "");
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  std::printf("%d cycles: %.0f ms, %.2f ms per cycle\n%s", kCycles, elapsed, elapsed / kCycles, run.output.c_str());

  auto report = ReadReport(run.output);
  for (const char* procedure : {"DISPNAME", "TRACKNEXT", "FILENAME"}) ASSERT_EQ(report.count(procedure), 1u) << procedure;
  EXPECT_EQ(FromHex(report["DISPNAME"]), " Artist - Song ");
  EXPECT_EQ(FromHex(report["TRACKNEXT"]), "");
  EXPECT_EQ(FromHex(report["FILENAME"]), "D:\\b.mp3\n");
  EXPECT_EQ(report["mismatches"], std::vector<std::string>{"0"});

  // Before is taken after a warm-up, so any growth is the cycles' own. The
  // tolerances allow a few handles, one 64 KiB step of committed memory and
  // 2 KiB of the heaps: a handle lost once in a hundred cycles, a page lost
  // once in a few, or 4 bytes lost every cycle exceed them.
  const std::map<std::string, long long> tolerance = {{"handle-count", 4},
                                                      {"handles-listed", 4},
                                                      {"private-usage", 64 * 1024},
                                                      {"private-committed", 64 * 1024},
                                                      {"heap-in-use", 2048}};
  for (const auto& [name, allowed] : tolerance) {
    const std::vector<std::string>& figures = report[name];
    ASSERT_EQ(figures.size(), 2u) << name;
    EXPECT_LE(std::stoll(figures[1]), std::stoll(figures[0]) + allowed) << name;
  }
  // Wine answers 0 to the first and third; the others must have measured.
  EXPECT_GT(std::stoll(report["handles-listed"][0]), 0) << "no handle list";
  EXPECT_GT(std::stoll(report["private-committed"][0]), 0) << "no committed memory";
  EXPECT_GT(std::stoll(report["heap-in-use"][0]), 0) << "no heap walked";

  // Each procedure reached the player on each of its cycles.
  const Messages received = player.TakeMessages();
  EXPECT_EQ(CountOf(received, ReadTitle), size_t{(kCycles + 2) / 3});
  EXPECT_EQ(CountOf(received, ButtonNext), size_t{(kCycles + 1) / 3});
  EXPECT_EQ(CountOf(received, WritePlaylist), size_t{kCycles / 3});
}

}  // namespace
}  // namespace nowplay::e2e
