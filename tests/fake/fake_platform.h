// A recording stand-in for the platform seam. Every call is appended to
// `calls` as a short text ("Send 1024 0 104", "RegOpen <subkey>", "Read"),
// and every answer comes from the fields a test sets beforehand. Misuse of
// the seam (a message to a window that was not found, a handle closed twice)
// is collected in `faults`.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/client_text.h"
#include "platform/platform.h"

namespace nowplay::fake {

using Calls = std::vector<std::string>;

inline Calls operator+(Calls head, const Calls& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The player's messages as the record spells them, numbers as the player
// documents them: WM_USER is 1024, WM_COMMAND 273.
inline const std::string kFindPlayer = "FindWindow Winamp v1.x";
inline const std::string kQueryVersion = "Send 1024 0 0";
inline const std::string kQueryIsPlaying = "Send 1024 0 104";
inline const std::string kQueryOutputTime = "Send 1024 1 105";
inline const std::string kWritePlaylist = "Send 1024 0 120";
inline const std::string kQueryListPosition = "Send 1024 0 125";
inline const std::string kQueryListLength = "Send 1024 0 124";
inline std::string QueryEntryTitleWide(int32_t position) { return "Send 1024 " + std::to_string(position) + " 213"; }
inline std::string QueryEntryPathWide(int32_t position) { return "Send 1024 " + std::to_string(position) + " 214"; }
inline const std::string kReadTitle = "GetText 1024";
inline const std::string kReadWideTitle = "GetTextWide 1024";
inline const std::string kOpenPlayCommand = "RegOpen Winamp.File\\shell\\Play\\command";
inline const std::string kEnterDefaultFloatingPoint = "EnterDefaultFloatingPoint";
inline const std::string kLeaveDefaultFloatingPoint = "LeaveDefaultFloatingPoint";
inline const std::string kOpenMediaSession = "OpenMediaSession";
inline const std::string kReadMediaPlayback = "ReadMediaPlayback";
inline const std::string kReadMediaSong = "ReadMediaSong";
// A press as the record spells it: the MediaPress's number and the value.
inline std::string PressMedia(platform::MediaPress press, int64_t value = 0) {
  return "PressMedia " + std::to_string(static_cast<int>(press)) + " " + std::to_string(value);
}

struct FakePlatform {
  // The player's window; `answers` is keyed by the record text, 0 if absent
  // (an address may take all 64 bits).
  bool playerRuns = false;
  std::map<std::string, int64_t> answers;
  std::string title;             // copied as WM_GETTEXT does
  std::u16string wideTitle;      // copied as its wide form does
  bool titleWithoutNul = false;  // a misbehaving window: title, then 'x' to the end, no NUL
  bool titleUnreadable = false;  // the window is gone before its title is read
  // Every answer takes `answerDelayMs` on the clock that MillisecondsNow
  // reads; the message sent `unansweredMessage`-th (sends and title reads,
  // from 1) is not answered at all and takes its whole time-out.
  uint32_t answerDelayMs = 0;
  size_t unansweredMessage = 0;
  uint32_t milliseconds = 0;
  std::vector<uint32_t> timeouts;  // each message's time-out, in order
  // Run once from inside the message sent `nestedCallAt`-th, as a handler of
  // the client's own window may run while a call waits.
  size_t nestedCallAt = 0;
  std::function<void()> nestedCall;

  // Copied data (WM_COPYDATA) of a kind in `addedByCopyData` adds that many
  // entries to the list, as QueryListLength answers it.
  std::map<uint32_t, int64_t> addedByCopyData;

  // The player's process, of `playerWidth`. Its memory holds `memory` from
  // `memoryAt` on; a read of any byte outside that fails, and so does the
  // `failingRead`-th read (from 1). It cannot be opened unless `processOpens`.
  bool processOpens = true;
  platform::AddressWidth playerWidth = platform::AddressWidth::Bits32;
  platform::AddressWidth libraryWidth = platform::AddressWidth::Bits64;
  uint64_t memoryAt = 0;
  std::string memory;
  size_t failingRead = 0;
  // Opened for requests (unless `requestRightsRefused`), it gives one block
  // at `blockAt` (none when that is 0), read and written as its memory; the `failingWrite`-th
  // write (from 1) fails. It answers a tag request by reading it there: 1
  // for a file whose tags (path, name -> value) it holds, writing the value
  // cut to the room, with a NUL where there is room for it; else 0, and 0
  // to the UTF-16 one unless `knowsWideTags`.
  bool requestRightsRefused = false;
  uint64_t blockAt = 0x70000000;
  size_t failingWrite = 0;
  std::map<std::pair<std::u16string, std::u16string>, std::u16string> tags;
  bool knowsWideTags = true;

  // The system's media session: none unless `session` holds one, whose
  // texts are in the client's text. Opening it, its readings and presses
  // each count as a message (answerDelayMs, unansweredMessage). A press the
  // app takes changes its switches as asked.
  struct Session {
    platform::MediaPlayback playback;
    platform::MediaSong song;
    bool takesPresses = true;
  };
  std::optional<Session> session;

  // The code page is Latin-1 (fake_platform.cpp), or, for what a cut must
  // know, one of two bytes whose lead bytes are Shift-JIS's.
  bool doubleByteCodePage = false;

  // The play command's default value, raw bytes (add the NUL yourself).
  bool keyExists = false;
  bool valueReadable = true;
  std::string value;

  // Path -> bytes. Reads deliver at most `chunkSize` bytes; once `failAfter`
  // bytes of a file have been delivered, the next read fails.
  std::map<std::string, std::string> files;
  size_t chunkSize = SIZE_MAX;
  std::optional<size_t> failAfter;
  // A file's stamp is its write time here (0 unless set) and its size. The
  // file system's clock reads `clock`; the next `unreadableStamps` stamps
  // cannot be read.
  std::map<std::string, uint64_t> writeTimes;
  uint64_t clock = 1;
  int unreadableStamps = 0;
  // Look-ups of these paths fail otherwise than "not found"; each read of a
  // file, with `rewrittenWhileRead`, moves its write time on.
  std::set<std::string> unreachable;
  bool rewrittenWhileRead = false;
  // What the player writes on WritePlaylist, at `playlistWrittenAt` or, when
  // that is empty, at the path looked up last.
  std::optional<std::string> playlistWritten;
  std::vector<std::string> playlistWrittenAt;

  // paths.ini path -> its [Winamp] inidir value; environment variables;
  // the shell's folders by number.
  std::map<std::string, std::string> inidirs;
  std::map<std::string, std::string> environment;
  std::map<int, std::string> shellFolders;

  Calls calls;
  std::vector<std::string> faults;

  // Internal bookkeeping of the seam functions.
  std::string lastLookedUp;
  size_t messagesSent = 0;
  std::optional<std::fenv_t> callerFloatingPoint;
  bool keyOpen = false;
  bool processOpen = false;
  bool requestProcessOpen = false;
  bool sessionOpen = false;
  size_t memoryReads = 0;
  size_t memoryWrites = 0;
  std::string block;  // empty: none allocated, or freed
  struct OpenFile {
    std::string path;
    std::string bytes;
    size_t delivered = 0;
  };
  std::map<platform::File, OpenFile> openFiles;
  uintptr_t nextFile = 1;
};

// The instance the seam functions answer from.
FakePlatform& Fake();

// Loads the library as a client of that text does, which also decides the
// reply's room: mIRC 7.55 for UTF-8, 6.35 for the code page.
void UseClient(TextForm text);

// The six-argument shape of every exported procedure.
using Procedure = int32_t (*)(void*, void*, char*, char*, int32_t, int32_t);

class FakePlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    Fake() = FakePlatform{};
    UseClient(TextForm::CodePage);  // as in a DLL just loaded
  }
  // Every test ends with the seam used correctly and nothing left open.
  void TearDown() override;

  void PlayerAnswers(int32_t version, int32_t isPlaying);
  void PlayerPlaying() { PlayerAnswers(0x2005, 1); }
  // Calls `procedure` with `argument` in a 1024-byte data buffer, expects
  // the result code 3, and yields what the buffer then holds.
  std::string Call(Procedure procedure, const std::string& argument = "", int32_t noPause = 0);
  // The messages and copied data sent after the status check.
  Calls Messages() const;

  FakePlatform& fake = Fake();
};

}  // namespace nowplay::fake
