// Calls one procedure of the library the way the chat client does and prints
// the reply, for trying the library out by hand:
//
//   nowplay_host.exe DLL PROCEDURE [ARGUMENT]
//
// Prints the reply followed by a line feed. Exits 0 when the call went as the
// client expects (result 3, stack balanced, nothing written past the reply
// limit), 1 otherwise, with the reason on stderr.
//
//   nowplay_host.exe --cycles=N DLL PROCEDURE...
//
// Runs the client's whole cycle (load, LoadDll, procedure, UnloadDll, free)
// N times, the procedures in turn with an empty argument, and prints what a
// leak or a wrong reply would show, one "name value..." line each:
//
//   reply PROCEDURE HEX        the procedure's first reply, as hex
//   mismatches K               cycles that went wrong or replied otherwise
//   handle-count B A           GetProcessHandleCount
//   handles-listed B A         this process's entries in the system's handle list
//   private-usage B A          GetProcessMemoryInfo's PrivateUsage
//   private-committed B A      committed private pages, summed over VirtualQuery
//   heap-in-use B A            bytes of the blocks in use in the process's heaps
//
// B is taken after the first tenth of the cycles (the system DLLs that the
// library imports stay loaded once it has been loaded), A after the last.
// Wine answers 0 for the handle count and PrivateUsage; the listed and summed
// figures measure the same on Windows and under Wine, the heaps' to the
// byte. Should a call hang, the process ends itself after 30 seconds (times
// TimeScale()) with code 124.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host_call.h"

namespace {

bool WentAsExpected(const nowplay::e2e::HostCallResult& call) {
  return call.failure.empty() && call.result == 3 && call.procedureBalanced && call.notificationsBalanced &&
         call.replyTerminated && !call.wroteBeyondLimit && !call.touchedParameters && call.unloadAnswer == 1;
}

// SystemExtendedHandleInformation's layout, which ntdll's headers leave out.
struct HandleEntry {
  void* object;
  ULONG_PTR processId;
  ULONG_PTR handle;
  ULONG access;
  USHORT creatorBackTrace;
  USHORT typeIndex;
  ULONG attributes;
  ULONG reserved;
};
struct HandleList {
  ULONG_PTR count;
  ULONG_PTR reserved;
  HandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

long long ListedHandles() {
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return -1;
  std::vector<char> buffer(1 << 16);
  LONG status;
  ULONG needed = 0;
  while ((status = query(kSystemExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                         &needed)) == kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
  long long count = 0;
  for (ULONG_PTR i = 0; i < list->count; ++i) {
    if (list->entries[i].processId == GetCurrentProcessId()) ++count;
  }
  return count;
}

long long CommittedPrivateBytes() {
  long long total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

long long HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  long long total = 0;
  for (HANDLE heap : heaps) {
    PROCESS_HEAP_ENTRY entry = {};
    HeapLock(heap);
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return total;
}

struct Figures {
  long long handleCount, handlesListed, privateUsage, privateCommitted, heapInUse;
};

Figures Measure() {
  DWORD handles = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handles);
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  return {handles, ListedHandles(), static_cast<long long>(memory.PrivateUsage), CommittedPrivateBytes(),
          HeapBytesInUse()};
}

struct Cycles {
  long count;
  const char* dll;
  std::vector<std::string> procedures;
};

DWORD WINAPI RunCycles(void* parameter) {
  const Cycles& cycles = *static_cast<const Cycles*>(parameter);
  const std::vector<std::string>& procedures = cycles.procedures;
  std::vector<std::string> firstReplies(procedures.size());
  long mismatches = 0;
  Figures before{};
  for (long i = 0; i < cycles.count; ++i) {
    if (i == cycles.count / 10) before = Measure();
    const size_t which = static_cast<size_t>(i) % procedures.size();
    const nowplay::e2e::HostCallResult call = nowplay::e2e::CallLikeTheClient(cycles.dll, procedures[which]);
    if (static_cast<size_t>(i) < procedures.size()) firstReplies[which] = call.reply;
    if (!WentAsExpected(call) || call.reply != firstReplies[which]) ++mismatches;
  }
  const Figures after = Measure();
  for (size_t i = 0; i < procedures.size(); ++i) {
    std::printf("reply %s %s\n", procedures[i].c_str(), nowplay::e2e::Hex(firstReplies[i]).c_str());
  }
  std::printf("mismatches %ld\n", mismatches);
  std::printf("handle-count %lld %lld\n", before.handleCount, after.handleCount);
  std::printf("handles-listed %lld %lld\n", before.handlesListed, after.handlesListed);
  std::printf("private-usage %lld %lld\n", before.privateUsage, after.privateUsage);
  std::printf("private-committed %lld %lld\n", before.privateCommitted, after.privateCommitted);
  std::printf("heap-in-use %lld %lld\n", before.heapInUse, after.heapInUse);
  std::fflush(stdout);
  return 0;
}

// The cycles run in a thread of their own, which this one waits for,
// ending the process should a call hang. Not a watchdog thread beside them:
// 32-bit Wine under qemu-i386 keeps its own thread only in the thread that
// was started last (see tests/e2e/gtest_custom), and the calls' file reads
// would then go astray in the older one.
int RunCyclesWithin(DWORD timeoutMs, Cycles cycles) {
  HANDLE thread = CreateThread(nullptr, 0, RunCycles, &cycles, 0, nullptr);
  if (thread == nullptr) return 1;
  if (WaitForSingleObject(thread, timeoutMs) != WAIT_OBJECT_0) TerminateProcess(GetCurrentProcess(), 124);
  CloseHandle(thread);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strncmp(argv[1], "--cycles=", 9) == 0) {
    const long cycles = std::strtol(argv[1] + 9, nullptr, 10);
    if (cycles > 0) {
      return RunCyclesWithin(30000 * nowplay::e2e::TimeScale(),
                             {cycles, argv[2], std::vector<std::string>(argv + 3, argv + argc)});
    }
  }
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: nowplay_host.exe DLL PROCEDURE [ARGUMENT]\n"
                 "       nowplay_host.exe --cycles=N DLL PROCEDURE...\n");
    return 2;
  }
  const nowplay::e2e::HostCallResult call = nowplay::e2e::CallLikeTheClient(argv[1], argv[2], argc == 4 ? argv[3] : "");
  if (!call.failure.empty()) {
    std::fprintf(stderr, "nowplay_host: %s\n", call.failure.c_str());
    return 1;
  }
  // The reply's bytes as they are: no CR added before its line feeds.
  _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(call.reply.data(), 1, call.reply.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);

  bool ok = true;
  auto complain = [&ok](const char* what) {
    std::fprintf(stderr, "nowplay_host: %s\n", what);
    ok = false;
  };
  if (call.result != 3) complain("result code is not 3");
  if (!call.procedureBalanced || !call.notificationsBalanced) complain("stack not balanced");
  if (call.wroteBeyondLimit || !call.replyTerminated) complain("reply exceeds its limit");
  return ok ? 0 : 1;
}
