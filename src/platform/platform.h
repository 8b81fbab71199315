// The one seam between the library's logic and the operating system.
//
// Everything the procedures need from the platform is declared here as plain
// functions: the player's window and the data copied to it, the reading of
// its process's memory and the requests written into it, the reply
// formatter, the conversion of text between the client's, UTF-16 and the
// code page, and its case, the system's media session, the registry read, the few file operations (all of
// them reading), the settings and folders that tell where a file is, and
// the floating-point environment. The DLL links the Win32 implementation
// (platform/win32/); the native tests link a fake that records every call
// and answers as a test tells it. No other source file reaches the
// platform, and none of them includes windows.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nowplay::platform {

// The client's text: the system's ANSI code page in mIRC 6 and older,
// UTF-8 in mIRC 7 and later, which are Unicode inside and convert a DLL's
// 8-bit data buffer to and from UTF-8.
enum class TextForm : int32_t {
  CodePage = 0,  // the system's ANSI code page, passed through as it is
  Utf8 = 1,
};

// Opaque platform handles; nullptr stands for "none".
using Window = void*;
using RegistryKey = void*;
using File = void*;

// --- user interface services ---------------------------------------------

// The top-level window of the given class (any title), or nullptr.
Window FindWindowByClass(const char* className);

// A window message that waits for the window's answer at most `timeoutMs`,
// and not at all when the window's thread has stopped taking messages (a
// hung program). While it waits, messages sent to the caller's own windows
// are still handled. `wParam` and `lParam` are signed 32-bit values, as a C
// caller passes an int, and reach the window widened by sign to the
// pointer's size: -666 is the 64-bit -666, not 4294966630. True, with the
// answer as a signed 32-bit value in `*answer`, when the window answered in
// time; false when it did not or the message failed (the window is gone,
// say).
bool SendToWindow(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                  int32_t* answer);

// The same for a question whose answer is an address: the whole
// pointer-sized result as this build of the library receives it (32 bits
// in the 32-bit library), unsigned.
bool SendForAddress(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                    uint64_t* answer);

// The same for a request whose wParam is an address in the window's
// process: all of it reaches the window, as the pointer-sized wParam, and
// the answer is a signed 32-bit value as SendToWindow gives it. The 32-bit
// library sends only addresses below 4 GB.
bool SendAddressToWindow(Window window, uint32_t message, uint64_t address, int32_t lParam, uint32_t timeoutMs,
                         int32_t* answer);

// WM_COPYDATA: `size` bytes at `bytes` handed to the window as copied data
// of the kind `kind` (the message's dwData), waiting as SendToWindow does.
// True, with the window's answer, when it answered in time.
bool SendCopyData(Window window, uint32_t kind, const void* bytes, uint32_t size, uint32_t timeoutMs,
                  int32_t* answer);

// WM_GETTEXT into `buffer` of `capacity` bytes, waiting as SendToWindow
// does; true when the window answered in time. What it answers is not used.
bool ReadWindowText(Window window, char* buffer, uint32_t capacity, uint32_t timeoutMs);

// The same in the message's wide form: `capacity` UTF-16 units. Every
// character of the title comes, whatever the system's code page; Windows
// converts the title of a window that keeps it in 8 bits.
bool ReadWindowTextWide(Window window, char16_t* buffer, uint32_t capacity, uint32_t timeoutMs);

// A millisecond count that only moves forward, wrapping at 2^32: the
// difference of two readings is the time between them.
uint32_t MillisecondsNow();

// The platform's bounded formatter ("%i", "%s"): writes at most `capacity`
// bytes into `out`, its terminating NUL included, and nothing past them,
// whatever the text's length; a longer text is cut to `capacity` - 1 bytes.
// `capacity` is at most kReplyCapacity.
constexpr uint32_t kReplyCapacity = 1024;
void FormatReply(char* out, uint32_t capacity, const char* format, ...);

// --- text ------------------------------------------------------------------

// NUL-terminated UTF-16 text, or text in the system's ANSI code page, as
// UTF-8 into `buffer` of `capacity` bytes, NUL included. False, with
// nothing usable in `buffer`, when it does not fit.
bool Utf16ToUtf8(const char16_t* text, char* buffer, uint32_t capacity);
bool CodePageToUtf8(const char* text, char* buffer, uint32_t capacity);

// NUL-terminated UTF-16 text in the system's ANSI code page, as Windows
// converts it by default: its default character ('?') for what the code
// page lacks. False, with nothing usable in `buffer`, when it does not fit.
bool Utf16ToCodePage(const char16_t* text, char* buffer, uint32_t capacity);

// NUL-terminated UTF-8 text, or text in the system's ANSI code page, as
// UTF-16 into `buffer` of `capacity` units, NUL included. False when it does
// not fit, or the UTF-8 is not valid.
bool Utf8ToUtf16(const char* text, char16_t* buffer, uint32_t capacity);
bool CodePageToUtf16(const char* text, char16_t* buffer, uint32_t capacity);

// NUL-terminated UTF-16 text in the system's ANSI code page only where each
// of its characters is there as itself: false for one the code page lacks
// or would put another in place of, or when it does not fit.
bool Utf16ToCodePageExactly(const char16_t* text, char* buffer, uint32_t capacity);

// Whether `byte` begins a character of two bytes in the system's ANSI code
// page, as in the code pages of Japanese, Chinese and Korean.
bool IsLeadByte(char byte);

// `length` UTF-16 units turned, in place, into upper case as Windows maps
// case: the letters of every script that has case (Latin, Greek, Cyrillic,
// ...), whatever the system's language.
void ToUpperCase(char16_t* text, uint32_t length);

// --- another process's memory ------------------------------------------------

using Process = void*;

enum class AddressWidth { Bits32, Bits64 };

// The width of this library's own addresses: the 32-bit library cannot
// reach memory beyond 4 GB in another process.
AddressWidth LibraryAddressWidth();

// The process that owns `window`, opened only to read its memory; with
// `width`, also the width of its addresses, which on a system that runs
// both widths takes the right to ask it as well. nullptr when it cannot be
// opened, or the width asked for is not known. Nothing is ever written to
// it.
Process OpenWindowProcess(Window window, AddressWidth* width);

// Copies `bytes` bytes of the process's memory at `address` into `buffer`;
// false, with nothing usable in `buffer`, when any of them cannot be read.
// Only the pages the bytes lie on are touched.
bool ReadProcessBytes(Process process, uint64_t address, void* buffer, uint32_t bytes);

// The process that owns `window`, opened to allocate, write and read memory
// in it and to ask the width of its addresses, which `width` receives;
// nullptr when it cannot be opened (a program run as administrator, or as
// another user, refuses) or its width cannot be asked.
Process OpenWindowProcessForRequests(Window window, AddressWidth* width);

// A new block of `bytes` zeroed, readable and writable bytes in a process
// opened for requests: its address, or 0 when none can be had. It stays
// until FreeProcessMemory, or until the process ends.
uint64_t AllocateProcessMemory(Process process, uint32_t bytes);

// Copies `bytes` bytes from `buffer` into the process's memory at
// `address`, which lies in a block AllocateProcessMemory gave; false when
// any of them could not be written.
bool WriteProcessBytes(Process process, uint64_t address, const void* buffer, uint32_t bytes);

// Gives back the block at `address` that AllocateProcessMemory gave.
void FreeProcessMemory(Process process, uint64_t address);

void CloseProcess(Process process);

// --- registry --------------------------------------------------------------

// Opens a key under HKEY_CLASSES_ROOT for query access, or yields nullptr.
RegistryKey OpenClassesRootKey(const char* subkey);

// Reads the key's default value, whatever its type, into `buffer`; `size`
// holds the capacity on entry and the bytes stored on success.
bool QueryDefaultValue(RegistryKey key, char* buffer, uint32_t* size);

void CloseRegistryKey(RegistryKey key);

// --- file system -----------------------------------------------------------

// Opens an existing file for reading without denying others any access,
// or yields nullptr.
File OpenForReading(const char* path);

// Reads up to `capacity` raw bytes; false on a read error. `*got` is 0 at
// the end of the file.
bool ReadBytes(File file, char* buffer, uint32_t capacity, uint32_t* got);

void CloseFile(File file);

// `path` made full as Windows resolves a path ('.' and '..' collapsed, the
// current folder put before a relative one) into `buffer` of `capacity`
// bytes; false when Windows cannot (the path is too long for it) or the
// result does not fit. The file system is not asked.
bool FullPath(const char* path, char* buffer, uint32_t capacity);

// What the file system records of a file's last write: its time and the
// file's size. A rewrite shows as a change of either, except where the file
// system's clock has not moved on since the previous write (FAT keeps write
// times in 2-second steps).
struct FileStamp {
  uint64_t lastWriteTime;
  uint64_t size;
  bool operator==(const FileStamp& other) const {
    return lastWriteTime == other.lastWriteTime && size == other.size;
  }
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of an open file.
bool ReadFileStamp(File file, FileStamp* stamp);

// What is at a path, looked up without opening it.
enum class PathState {
  Absent,   // the file system says: no such file, or no such folder on the way
  File,     // a file; its stamp is given
  Unknown,  // a folder, or a look-up that failed otherwise (access denied, ...)
};
PathState StampAtPath(const char* path, FileStamp* stamp);

// --- settings and folders ----------------------------------------------------

// The value of `key` in `section` of the settings (INI) file at `path`,
// names matched without regard to case. False when the file, section or key
// is missing, the value is empty, or it may not have fitted `capacity`
// bytes with its NUL.
bool ReadSettingsValue(const char* path, const char* section, const char* key, char* buffer, uint32_t capacity);

// `text` with each %NAME% of a defined environment variable replaced by its
// value; undefined ones stay as they are. False when the result does not
// fit `capacity` bytes with its NUL.
bool ExpandEnvironment(const char* text, char* buffer, uint32_t capacity);

// The path of the shell folder numbered `folder` (26: the user's roaming
// application data), without a trailing '\'; false for a number the shell
// does not know or a path that does not fit `capacity` bytes with its NUL.
// The shell's large library is loaded for this call only.
bool ShellFolderPath(int folder, char* buffer, uint32_t capacity);

// --- the system's media session ----------------------------------------------
//
// What an app that plays tells Windows (10 1809 and later), which shows it
// in its media flyout: the song, where it plays, and the buttons. All of
// its work runs on a thread of the library's own, started by
// OpenMediaSession, which holds every interface of the system's; the
// calling thread only waits for it, at most `timeoutMs` a call, and its
// COM and floating-point state are never touched. A wait that ran out
// leaves the thread to end by itself, holding the library loaded until it
// has: its late answer then goes nowhere, and every later call on the same
// session answers at once as unanswered.

using MediaSession = void*;

enum class MediaOpening {
  Found,       // the system's current session
  None,        // no app tells the system what it plays, or the system has no sessions
  Unanswered,  // the system did not answer in time
};

// The session the system shows first, with the texts it gives in `text`
// (UTF-8, or the code page with '?' for what it lacks). nullptr unless
// *opening is Found; CloseMediaSession takes even a null one.
MediaSession OpenMediaSession(TextForm text, uint32_t timeoutMs, MediaOpening* opening);

void CloseMediaSession(MediaSession session);

// The session's playback states, as the system numbers them.
enum class MediaStatus : int32_t { Closed = 0, Opened = 1, Changing = 2, Stopped = 3, Playing = 4, Paused = 5 };

// The app's repeat mode, as the system numbers it; Unknown where it tells
// none.
enum class MediaRepeat : int32_t { Unknown = -1, None = 0, Track = 1, List = 2 };

// Where and how it plays. Times are in 100-nanosecond ticks; what the app
// does not tell is 0, or as said.
struct MediaPlayback {
  std::string app;  // the app's id (its AppUserModelID, or its program's file name)
  MediaStatus status = MediaStatus::Closed;
  int64_t startTicks = 0;
  int64_t endTicks = 0;
  int64_t positionTicks = 0;   // as of the app's last update
  int64_t ticksSinceUpdate = 0;  // from that update to the reading; 0 where the app gave no time
  int32_t ratePerMille = 1000;   // its speed; 1000 where it tells none
  int32_t shuffle = -1;          // 1 on, 0 off, -1 where it tells none
  MediaRepeat repeat = MediaRepeat::Unknown;
  bool canStop = true;  // false where the app has no stop button
};

// The song: empty texts, and 0 for the track, where the app tells none.
struct MediaSong {
  std::string title;
  std::string artist;
  std::string album;
  std::string albumArtist;
  std::vector<std::string> genres;
  int32_t track = 0;
};

// True, with what the session tells, when it answered in time.
bool ReadMediaPlayback(MediaSession session, uint32_t timeoutMs, MediaPlayback* playback);
bool ReadMediaSong(MediaSession session, uint32_t timeoutMs, MediaSong* song);

// The session's buttons: what each asks the app for. `value` is the switch
// (0 or 1) for Shuffle, the MediaRepeat for Repeat, the ticks for Position.
enum class MediaPress { Play, Pause, Stop, Next, Previous, Shuffle, Repeat, Position };

// True, with whether the app took the press in `*taken`, when it answered
// in time.
bool PressMedia(MediaSession session, MediaPress press, int64_t value, uint32_t timeoutMs, bool* taken);

// --- floating point ----------------------------------------------------------

// The calling thread's floating-point environment, as saved by
// EnterDefaultFloatingPoint; opaque to the logic.
struct FloatingPointEnvironment {
  uint32_t saved[8];
};

// The client's thread may come with any precision, rounding mode or
// exception masks that other code left behind. Arithmetic whose answer
// matters runs between these two calls, in the default environment: round
// to nearest, double precision, every exception masked. Leaving puts the
// caller's environment back exactly, its pending flags included, and drops
// whatever flags the arithmetic raised.
FloatingPointEnvironment EnterDefaultFloatingPoint();
void LeaveDefaultFloatingPoint(const FloatingPointEnvironment& caller);

}  // namespace nowplay::platform
