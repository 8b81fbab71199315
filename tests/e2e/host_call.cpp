#include "host_call.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace nowplay::e2e {
namespace {

// Larger than any reply, so that a write past the limit lands in bytes we
// watch rather than in someone else's memory.
constexpr size_t kDataBufferSize = 4 * kReplyLimit;
constexpr unsigned char kCanary = 0xA5;

struct StackProbe {
  uintptr_t before;  // ESP just before the arguments were pushed
  uintptr_t after;   // ESP right after the call returned
};

// The x87 environment as fnstenv stores it (the 32-bit layout, also on
// x86-64): control word, status word, tag word, then the last instruction's
// and operand's addresses.
struct X87Environment {
  uint32_t control;
  uint32_t status;
  uint32_t rest[5];
};

// What the thread had before a test put it into another state.
struct ThreadFloatingPoint {
  X87Environment x87;
  uint32_t mxcsr;
};

constexpr uint16_t kX87ExceptionFlags = 0x3F;
constexpr uint32_t kX87StatusBusyAndSummary = 0x8080;

ThreadFloatingPoint SaveFloatingPoint() {
  ThreadFloatingPoint saved;
  // fnstenv masks every exception as it stores; fldenv takes that back.
  asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(saved.x87));
  asm volatile("stmxcsr %0" : "=m"(saved.mxcsr));
  return saved;
}

void LoadFloatingPoint(const ThreadFloatingPoint& state) {
  asm volatile("fldenv %0" : : "m"(state.x87));
  asm volatile("ldmxcsr %0" : : "m"(state.mxcsr));
}

// Puts the thread into `wanted` (flags only where they are masked, so that
// nothing is pending) and yields what it had.
ThreadFloatingPoint EnterFloatingPoint(const FloatingPointState& wanted) {
  const ThreadFloatingPoint own = SaveFloatingPoint();
  ThreadFloatingPoint state = own;
  state.x87.control = (own.x87.control & 0xFFFF0000u) | wanted.x87Control;
  state.x87.status = (own.x87.status & ~(kX87StatusBusyAndSummary | kX87ExceptionFlags)) |
                     (wanted.x87Flags & kX87ExceptionFlags);
  state.mxcsr = wanted.mxcsr;
  LoadFloatingPoint(state);
  return own;
}

FloatingPointState CurrentFloatingPoint() {
  uint16_t control = 0;
  uint16_t status = 0;
  uint32_t mxcsr = 0;
  asm volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2" : "=m"(control), "=m"(status), "=m"(mxcsr));
  return {control, static_cast<uint16_t>(status & kX87ExceptionFlags), mxcsr};
}

#if defined(__i386__)
// Pushes `count` 32-bit arguments (args[0] last, so it is on top) and calls
// `function`, then records where ESP stands. A function that removes its own
// arguments (stdcall) leaves ESP where it was before the pushes; one that
// leaves them to the caller (cdecl) leaves it 4 * count lower. The thunk
// restores ESP from EBP either way, so a mismatch is reported, not fatal.
extern "C" uint32_t nowplay_e2e_call_probed(const void* function, const uint32_t* args, uint32_t count,
                                            StackProbe* probe);
asm(R"(
    .text
    .globl _nowplay_e2e_call_probed
_nowplay_e2e_call_probed:
    pushl %ebp
    movl  %esp, %ebp
    pushl %esi
    pushl %edi
    movl  12(%ebp), %esi
    movl  16(%ebp), %ecx
    movl  20(%ebp), %edi
    movl  %esp, (%edi)
1:  testl %ecx, %ecx
    jz    2f
    decl  %ecx
    pushl (%esi,%ecx,4)
    jmp   1b
2:  call  *8(%ebp)
    movl  20(%ebp), %ecx
    movl  %esp, 4(%ecx)
    leal  -8(%ebp), %esp
    popl  %edi
    popl  %esi
    popl  %ebp
    ret
)");

uint32_t CallProbed(FARPROC function, const std::vector<uint32_t>& args, bool* balanced) {
  StackProbe probe{};
  const uint32_t answer = nowplay_e2e_call_probed(reinterpret_cast<const void*>(function), args.data(),
                                                  static_cast<uint32_t>(args.size()), &probe);
  *balanced = probe.before == probe.after;
  return answer;
}

uint32_t Word(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

void CallLoadDll(FARPROC function, LoadInfo* info, bool* balanced) { CallProbed(function, {Word(info)}, balanced); }

int32_t CallProcedure(FARPROC function, HWND mainWindow, HWND activeWindow, char* data, char* parameters,
                      int32_t noPause, bool* balanced) {
  return static_cast<int32_t>(CallProbed(
      function, {Word(mainWindow), Word(activeWindow), Word(data), Word(parameters), 1, static_cast<uint32_t>(noPause)},
      balanced));
}

int32_t CallUnloadDll(FARPROC function, int32_t reason, bool* balanced) {
  return static_cast<int32_t>(CallProbed(function, {static_cast<uint32_t>(reason)}, balanced));
}
#else
// x86-64 has a single calling convention in which the caller always owns
// the argument space, so there is no imbalance to look for.
template <typename Function>
Function As(FARPROC function) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(function));
}

void CallLoadDll(FARPROC function, LoadInfo* info, bool* balanced) {
  As<void (*)(LoadInfo*)>(function)(info);
  *balanced = true;
}

int32_t CallProcedure(FARPROC function, HWND mainWindow, HWND activeWindow, char* data, char* parameters,
                      int32_t noPause, bool* balanced) {
  *balanced = true;
  return As<int32_t (*)(HWND, HWND, char*, char*, int32_t, int32_t)>(function)(
      mainWindow, activeWindow, data, parameters, 1, noPause);
}

int32_t CallUnloadDll(FARPROC function, int32_t reason, bool* balanced) {
  *balanced = true;
  return As<int32_t (*)(int32_t)>(function)(reason);
}
#endif

// The record `client` passes, with values the library must not touch,
// distinct enough to show any change.
LoadInfo RecordOf(const Client& client) {
  constexpr int32_t kClientMemory = static_cast<int32_t>(0xA5A5A5A5u);
  constexpr uint32_t kFirstWithLongerRecord = 7;
  const auto hostWindow = reinterpret_cast<void*>(uintptr_t{0x00C0FFEE});
  if ((client.version & 0xFFFF) < kFirstWithLongerRecord) {
    return {client.version, hostWindow, 1, kClientMemory, kClientMemory, kClientMemory};
  }
  return {client.version, hostWindow, 1, 0, 0, 4096};
}

}  // namespace

size_t ReplyLimitOf(const Client& client) {
  constexpr uint32_t kFirstWithLongerBuffer = 7;
  return (client.version & 0xFFFF) < kFirstWithLongerBuffer ? 900 : kReplyLimit;
}

HostCallResult CallLikeTheClient(const std::string& dllPath, const std::string& procedure,
                                 const std::string& argument, int32_t unloadReason,
                                 const FloatingPointState* floatingPoint, const Client& client) {
  HostCallResult out;
  // Whatever the library writes past the client's room lands in bytes that
  // are watched, up to the end of the buffer.
  const size_t limit = ReplyLimitOf(client);
  if (argument.size() >= limit) {
    out.failure = "argument does not fit the reply limit";
    return out;
  }
  HMODULE library = LoadLibraryA(dllPath.c_str());
  if (library == nullptr) {
    out.failure = "LoadLibrary failed with error " + std::to_string(GetLastError()) + " for " + dllPath;
    return out;
  }
  FARPROC loadDll = GetProcAddress(library, "LoadDll");
  FARPROC unloadDll = GetProcAddress(library, "UnloadDll");
  FARPROC function = GetProcAddress(library, procedure.c_str());
  if (loadDll == nullptr || unloadDll == nullptr || function == nullptr) {
    out.failure = "export missing: " + std::string(loadDll == nullptr ? "LoadDll" : "") + " " +
                  (unloadDll == nullptr ? "UnloadDll" : "") + " " + (function == nullptr ? procedure : "");
    FreeLibrary(library);
    return out;
  }

  LoadInfo info = RecordOf(client);
  out.loadInfoBefore = info;
  bool loadBalanced = false;
  CallLoadDll(loadDll, &info, &loadBalanced);
  out.loadInfoAfter = info;

  std::vector<char> data(kDataBufferSize, static_cast<char>(kCanary));
  std::memcpy(data.data(), argument.c_str(), argument.size() + 1);
  const std::vector<char> dataBefore = data;
  char parameters[64] = "parameters the library must not touch";
  char parametersBefore[sizeof parameters];
  std::memcpy(parametersBefore, parameters, sizeof parameters);
  const HWND mainWindow = reinterpret_cast<HWND>(uintptr_t{0x1111});
  const HWND activeWindow = reinterpret_cast<HWND>(uintptr_t{0x2222});
  std::optional<ThreadFloatingPoint> threadOwn;
  if (floatingPoint != nullptr) threadOwn = EnterFloatingPoint(*floatingPoint);
  out.floatingPointBefore = CurrentFloatingPoint();
  out.result = CallProcedure(function, mainWindow, activeWindow, data.data(), parameters, client.noPause,
                             &out.procedureBalanced);
  out.floatingPointAfter = CurrentFloatingPoint();
  if (threadOwn) LoadFloatingPoint(*threadOwn);

  bool unloadBalanced = false;
  out.unloadAnswer = CallUnloadDll(unloadDll, unloadReason, &unloadBalanced);
  out.notificationsBalanced = loadBalanced && unloadBalanced;
  FreeLibrary(library);

  const void* nul = std::memchr(data.data(), '\0', limit);
  out.replyTerminated = nul != nullptr;
  out.reply.assign(data.data(), nul != nullptr ? static_cast<const char*>(nul) - data.data() : limit);
  out.wroteBeyondLimit = std::memcmp(data.data() + limit, dataBefore.data() + limit, kDataBufferSize - limit) != 0;
  out.touchedParameters = std::memcmp(parameters, parametersBefore, sizeof parameters) != 0;
  return out;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

unsigned long TimeScale() {
  const char* scale = std::getenv("NOWPLAY_E2E_TIME_SCALE");
  const unsigned long value = scale != nullptr ? std::strtoul(scale, nullptr, 10) : 0;
  return value > 0 ? value : 1;
}

}  // namespace nowplay::e2e
