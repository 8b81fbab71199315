// What every end-to-end test needs: where the library and the stand-in player
// are, a stand-in player started for the test and ended by it, the messages
// that reached the player, and scratch directories inside the build tree.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host_call.h"

namespace nowplay::e2e {

// One message as the stand-in player received it. The lParam of WM_GETTEXT
// and the wParam of a tag request are addresses in the player's process and
// are recorded as 0.
struct Message {
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
  bool operator==(const Message& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};
void PrintTo(const Message& message, std::ostream* out);

// The player's messages, written out here rather than taken from the
// library, so that a wrong number in the library shows.
constexpr uint32_t kWmUser = 0x400;
constexpr uint32_t kWmCommand = 0x111;
constexpr uint32_t kWmGetText = 0x0D;
constexpr uint32_t kWmCopyData = 0x4A;

constexpr Message QueryVersion{kWmUser, 0, 0};
constexpr Message QueryIsPlaying{kWmUser, 0, 104};
constexpr Message QueryOutputTime{kWmUser, 1, 105};
constexpr Message WritePlaylist{kWmUser, 0, 120};
constexpr Message SetPlaylistPos(uint32_t index) { return {kWmUser, index, 121}; }
constexpr Message QueryListPosition{kWmUser, 0, 125};
constexpr Message QueryEntryTitleWide(uint32_t index) { return {kWmUser, index, 213}; }
constexpr Message QueryEntryPathWide(uint32_t index) { return {kWmUser, index, 214}; }
constexpr Message QueryEntryPath(uint32_t index) { return {kWmUser, index, 211}; }
constexpr Message QueryEntryTagWide{kWmUser, 0, 3026};
constexpr Message QueryTrackPosition{kWmUser, 0, 105};
constexpr Message SeekTo(uint32_t ms) { return {kWmUser, ms, 106}; }
constexpr Message QueryVolume{kWmUser, 0xFFFFFD66, 122};  // wParam -666
constexpr Message SetVolume(uint32_t level) { return {kWmUser, level, 122}; }
constexpr Message QueryListLength{kWmUser, 0, 124};
constexpr Message QueryBitrate{kWmUser, 1, 126};
constexpr Message QuerySampleRate{kWmUser, 0, 126};
constexpr Message QueryChannels{kWmUser, 2, 126};
constexpr Message QueryShuffle{kWmUser, 0, 250};
constexpr Message QueryRepeat{kWmUser, 0, 251};
constexpr Message SetShuffle(uint32_t on) { return {kWmUser, on, 252}; }
constexpr Message SetRepeat(uint32_t on) { return {kWmUser, on, 253}; }
constexpr Message ButtonPrevious{kWmCommand, 40044, 0};
constexpr Message ButtonPlay{kWmCommand, 40045, 0};
constexpr Message ButtonPause{kWmCommand, 40046, 0};
constexpr Message ButtonStop{kWmCommand, 40047, 0};
constexpr Message ButtonNext{kWmCommand, 40048, 0};
constexpr Message ReadTitle{kWmGetText, 1024, 0};

using Messages = std::vector<Message>;

// The status check every procedure begins with, for a player that passes it.
inline Messages StatusCheck() { return {QueryVersion, QueryIsPlaying}; }
// FILENAME's questions after the check, to a player playing entry `index`:
// where the entry's path is, before any write request.
inline Messages EntryPathQuestions(uint32_t index) { return {QueryListPosition, QueryEntryPathWide(index)}; }
Messages operator+(Messages head, const Messages& tail);

struct PlayerSettings {
  int32_t version = 0x2005;
  int32_t playing = 1;
  int32_t outputTime = 245;
  std::string title;
  bool unicodeWindow = false;  // the window keeps its title in UTF-16, `title` read as UTF-8
  std::string playlistFrom;  // written to playlistTo on WritePlaylist; empty: nothing written
  std::string playlistTo;
  int32_t playlistIndex = 0;  // also the current entry's position
  int32_t positionMs = 83999;  // into the track
  int32_t entries = 12;
  struct {
    int32_t bitrate = 320;  // kbps
    int32_t sampleRate = 44;  // kHz
    int32_t channels = 2;
  } format;
  // Where the player starts; its sets change them.
  int32_t volume = 200;  // level 0..255
  int32_t shuffle = 0;
  int32_t repeat = 1;
  // The paths and titles of the current entry and of those after it, kept
  // in UTF-16 (read as UTF-8), their addresses answered to
  // QueryEntryPathWide and QueryEntryTitleWide; for any other entry the
  // player answers 0, as one that does not know the question.
  std::vector<std::string> entryPaths;
  std::vector<std::string> entryTitles;
  int32_t numberedTitles = 0;  // titles "Song 1" to "Song N" after those
  // Tags of files, "path|name|value" (read as UTF-8), answered to the tag
  // requests that the player reads from its own memory.
  std::vector<std::string> tags;
  // The 64-bit stand-in (NOWPLAY_STANDIN64), comparing the volume
  // question's whole pointer-sized wParam, rather than the one of the tree.
  bool sixtyFourBit = false;
  uint32_t lifetimeMs = 30000;  // the player ends itself then, should the test not end it
  // A busy player: it takes `stallMs` before it answers `stalled` (a write
  // request: after writing the file) and takes no other message meanwhile.
  Message stalled{};
  uint32_t stallMs = 0;
};

// A stand-in player in a process of its own, for the lifetime of the object.
// The constructor returns once the player's window can be found; the
// destructor ends the process through its handle and waits for it. Should
// the test process die first, a kill-on-close job ends the player with it.
class StandinPlayer {
 public:
  explicit StandinPlayer(const PlayerSettings& settings = {});
  ~StandinPlayer();
  StandinPlayer(const StandinPlayer&) = delete;
  StandinPlayer& operator=(const StandinPlayer&) = delete;

  // Empty when the player is up; otherwise why not.
  const std::string& problem() const { return problem_; }

  // Ends the process through its handle and waits for it, as the destructor
  // does; its window goes with it.
  void End();

  // The messages received since the previous call (or the start).
  Messages TakeMessages();

 private:
  void* process_ = nullptr;
  unsigned long processId_ = 0;
  std::string log_;
  size_t consumed_ = 0;
  std::string problem_;
};

// True when no window of the player's class exists (waiting briefly for one
// that is going away).
bool NoPlayerWindow();

// The library under test, and the stand-in player program: from
// NOWPLAY_DLL and NOWPLAY_STANDIN (NOWPLAY_STANDIN64 for the 64-bit one)
// when set, else found from this program's place in the build tree. The
// client-like host program (nowplay_host.exe) is the one built beside this
// program.
std::string LibraryPath();
std::string StandinPath(bool sixtyFourBit = false);
std::string HostPath();

// A program run to its end in a process of its own, its standard output and
// error going to a file. One that outlasts `timeoutMs` is ended through its
// handle; one left running when this process dies goes with it.
struct ProgramRun {
  std::string problem;  // empty when it ended by itself
  unsigned long exitCode = 0;
  std::string output;
};
ProgramRun RunProgram(const std::string& commandLine, unsigned long timeoutMs);

// A fresh, empty directory under this program's directory in the build
// tree, in a folder of the running suite's own, as a Windows path without a
// trailing '\'. `name` may hold any bytes that are valid in a file name.
std::string ScratchDirectory(const std::string& name);

// The shell's play command for the player's files, as the library reads it:
// the default value of HKEY_CLASSES_ROOT\Winamp.File\shell\Play\command.
// The object sets it (any bytes, with the given registry type) and removes
// the whole Winamp.File key when it goes.
class PlayCommand {
 public:
  PlayCommand(const std::string& bytes, unsigned long type);
  ~PlayCommand();
  PlayCommand(const PlayCommand&) = delete;
  PlayCommand& operator=(const PlayCommand&) = delete;

  const std::string& problem() const { return problem_; }

  // Makes sure no play command is registered.
  static void Remove();

  // A play command value naming `program` the way an installer writes it:
  // quoted, followed by the quoted argument placeholder.
  static std::string QuotedProgram(const std::string& program);

 private:
  std::string problem_;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // empty when it cannot be read

// The library called as the chat client calls it, with the call frame the
// client relies on checked as a test expectation on every call: the library
// is reached, the result is 3, the stack is balanced, the reply ends within
// its limit and nothing past it is written, the parameter buffer is left
// alone, LoadDll clears keepLoaded only (and writes nothing after it) and
// UnloadDll agrees, and the thread's floating-point state comes back as it
// was (`floatingPoint`, when given, is the state the procedure is called in).
HostCallResult Call(const std::string& procedure, const std::string& argument = "", int32_t unloadReason = 0,
                    const FloatingPointState* floatingPoint = nullptr, const Client& client = {});
void PrintTo(const FloatingPointState& state, std::ostream* out);

// The nineteen procedures.
extern const std::vector<std::string> kAllProcedures;

// Every byte from 0x80 to 0xFF once, in order.
std::string HighBytes();

// A player directory inside the case's scratch tree, and a playlist that the
// stand-in player writes into it as WINAMP.m3u when the library asks for it.
struct PlayerFiles {
  explicit PlayerFiles(const std::string& caseName, const std::string& directoryName = "Player");
  PlayerSettings Writing(const std::string& contents, int32_t index) const;
  std::string directory;
  std::string source;
  std::string playlist;
};

}  // namespace nowplay::e2e
