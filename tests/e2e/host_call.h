// Calls the library exactly as the chat client does: load it, announce the
// load with LoadDll, call one procedure with a data buffer, announce the
// unload with UnloadDll, free it. Everything the client could observe comes
// back, together with what a careful client would check about the call.
#pragma once

#include <cstdint>
#include <string>

namespace nowplay::e2e {

// The client's load-information record, as mIRC 7 lays it out. mIRC 5.8 to
// 6.x pass the first three fields only; the host's other three then stand
// for the client's own memory after its record.
struct LoadInfo {
  uint32_t hostVersion;
  void* hostWindow;
  int32_t keepLoaded;
  int32_t unicode;
  int32_t beta;
  int32_t bytes;
};

// The client's version as LoadInfo gives it: the major version in the low
// word, the minor one in the high word.
constexpr uint32_t kMirc635 = 0x00230006;
constexpr uint32_t kMirc755 = 0x00370007;

// What the client that calls tells the library: its version in LoadInfo,
// and the procedure's sixth argument.
struct Client {
  uint32_t version = kMirc635;
  int32_t noPause = 0;
};

// The reply limit: the library may write at most this many bytes, its NUL
// included, into mIRC 7's buffer.
constexpr size_t kReplyLimit = 1024;
// The room of `client`'s buffer: 900 bytes before mIRC 7, kReplyLimit from 7 on.
size_t ReplyLimitOf(const Client& client);

// The calling thread's floating-point state as a client may leave it: the
// x87 control word and exception flags, and SSE's MXCSR (control and flags).
struct FloatingPointState {
  uint16_t x87Control;
  uint16_t x87Flags;
  uint32_t mxcsr;
  bool operator==(const FloatingPointState& other) const {
    return x87Control == other.x87Control && x87Flags == other.x87Flags && mxcsr == other.mxcsr;
  }
};

struct HostCallResult {
  std::string failure;  // why the library could not be called; empty when it was

  int32_t result = 0;    // the procedure's result code
  std::string reply;     // the data buffer up to its NUL, within the reply limit
  bool replyTerminated = false;  // a NUL within the client's room

  bool procedureBalanced = false;      // the procedure removed exactly its six arguments
  bool notificationsBalanced = false;  // LoadDll and UnloadDll removed exactly their one
  bool wroteBeyondLimit = false;       // a byte of the data buffer past the client's room changed
  bool touchedParameters = false;      // the parameter buffer changed

  LoadInfo loadInfoBefore{};
  LoadInfo loadInfoAfter{};
  int32_t unloadAnswer = 0;

  // The thread's state just before and just after the procedure.
  FloatingPointState floatingPointBefore{};
  FloatingPointState floatingPointAfter{};
};

// `argument` is the text the client puts into the data buffer (shorter than
// kReplyLimit); `unloadReason` is passed to UnloadDll. With `floatingPoint`,
// the procedure is called in that state; the thread's own is put back after.
HostCallResult CallLikeTheClient(const std::string& dllPath, const std::string& procedure,
                                 const std::string& argument = "", int32_t unloadReason = 0,
                                 const FloatingPointState* floatingPoint = nullptr, const Client& client = {});

// Bytes written as hex digits, the form in which texts of any bytes cross a
// command line unchanged (the stand-in player's settings, the host's report).
std::string Hex(const std::string& bytes);

// How many times longer than natively a program may take here:
// NOWPLAY_E2E_TIME_SCALE, which the 32-bit tree sets where its programs run
// emulated, or 1. A limit that guards against a hang is scaled by it, so
// that it catches a hang and not the emulator.
unsigned long TimeScale();

}  // namespace nowplay::e2e
