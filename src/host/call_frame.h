// The shape in which the chat client calls the library.
//
// Every procedure takes six arguments (main window, active window, data
// buffer, parameter buffer, show flag, no-pause flag), removes them itself
// when it returns, and returns 3: "the data buffer holds the result". Only
// the data buffer is read or written; it holds the caller's argument text on
// entry and the reply afterwards. The no-pause flag, set while the client is
// in a routine that must not be held up, shortens the wait for the player.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define NOWPLAY_CALL __stdcall
#else
#define NOWPLAY_CALL
#endif

namespace nowplay {

// What the client reads as "the data buffer holds the result".
constexpr int32_t kResultInBuffer = 3;

// The client's load-information record, passed to LoadDll by address. mIRC
// 7 and later pass further fields after these three; mIRC 5.8 to 6.x do not,
// so nothing past keepLoaded is touched.
struct LoadInfo {
  uint32_t hostVersion;
  void* hostWindow;
  int32_t keepLoaded;
};

}  // namespace nowplay

// Only the data buffer and the no-pause flag are used; the other four
// arguments are accepted and ignored.
#define NOWPLAY_PROCEDURE(name)                                                           \
  extern "C" int32_t NOWPLAY_CALL name([[maybe_unused]] void* mainWindow,                 \
                                       [[maybe_unused]] void* activeWindow, char* data,   \
                                       [[maybe_unused]] char* parameters,                 \
                                       [[maybe_unused]] int32_t show, int32_t noPause)

extern "C" {
void NOWPLAY_CALL LoadDll(nowplay::LoadInfo* info);
int32_t NOWPLAY_CALL UnloadDll(int32_t reason);
}

NOWPLAY_PROCEDURE(DISPNAME);
NOWPLAY_PROCEDURE(FILEINFO);
NOWPLAY_PROCEDURE(FILENAME);
NOWPLAY_PROCEDURE(TRACKLAST);
NOWPLAY_PROCEDURE(TRACKNEXT);
NOWPLAY_PROCEDURE(TRACKPAUSE);
NOWPLAY_PROCEDURE(TRACKPLAY);
NOWPLAY_PROCEDURE(TRACKSTOP);
NOWPLAY_PROCEDURE(PLAYLIST);
NOWPLAY_PROCEDURE(REPEAT);
NOWPLAY_PROCEDURE(SHUFFLE);
NOWPLAY_PROCEDURE(TRACKFORMAT);
NOWPLAY_PROCEDURE(TRACKSEEK);
NOWPLAY_PROCEDURE(TRACKTIME);
NOWPLAY_PROCEDURE(VOLUME);
NOWPLAY_PROCEDURE(ENTRYFILE);
NOWPLAY_PROCEDURE(ENTRYNAME);
NOWPLAY_PROCEDURE(TAG);
NOWPLAY_PROCEDURE(NOWPLAYING);
NOWPLAY_PROCEDURE(FIND);
NOWPLAY_PROCEDURE(ADD);
