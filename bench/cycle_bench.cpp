// Per-call cost of the whole cycle the chat client performs for every call:
// load the DLL, LoadDll, one procedure, UnloadDll, unload. Runs nowplay.dll
// and the reference DLL in alternating rounds, announced to both as the
// client version given (hex 0x00370007 is mIRC 7.55), and prints the medians.
// A procedure given as NAME=ARGUMENT is called with that argument. A
// reference given as - times nowplay.dll alone.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct LoadInfo {
  DWORD hostVersion;
  HWND hostWindow;
  BOOL keepLoaded;
};
using LoadProc = void(__stdcall*)(LoadInfo*);
using UnloadProc = int(__stdcall*)(int);
using Procedure = int(__stdcall*)(HWND, HWND, char*, char*, BOOL, BOOL);

char reply[1024];
DWORD clientVersion;
const char* argument = "";

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

bool Cycle(const char* dll, const char* procedure) {
  HMODULE module = LoadLibraryA(dll);
  if (module == nullptr) return false;
  LoadInfo info{clientVersion, nullptr, 1};
  Lookup<LoadProc>(module, "LoadDll")(&info);
  lstrcpynA(reply, argument, sizeof reply);
  Lookup<Procedure>(module, procedure)(nullptr, nullptr, reply, reply, FALSE, FALSE);
  Lookup<UnloadProc>(module, "UnloadDll")(0);
  FreeLibrary(module);
  return true;
}

// Microseconds per cycle over `cycles` cycles.
double Round(const char* dll, const char* procedure, int cycles) {
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < cycles; ++i) {
    if (!Cycle(dll, procedure)) {
      std::fprintf(stderr, "cannot load %s\n", dll);
      std::exit(1);
    }
  }
  QueryPerformanceCounter(&stop);
  return (stop.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / cycles;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s NOWPLAY_DLL REFERENCE_DLL|- CYCLES ROUNDS CLIENT_VERSION PROCEDURE...\n", argv[0]);
    return 2;
  }
  const char* dlls[2] = {argv[1], argv[2]};
  const int count = std::strcmp(argv[2], "-") == 0 ? 1 : 2;
  const int cycles = std::atoi(argv[3]);
  const int rounds = std::atoi(argv[4]);
  clientVersion = std::strtoul(argv[5], nullptr, 0);
  std::printf("%-10s %12s %12s %7s   replies\n", "procedure", "nowplay us", "reference us", "ratio");
  for (int p = 6; p < argc; ++p) {
    char* procedure = argv[p];
    if (char* equals = std::strchr(procedure, '=')) {
      *equals = '\0';
      argument = equals + 1;
    } else {
      argument = "";
    }
    char replies[2][64];
    std::vector<double> times[2];
    for (int d = 0; d < count; ++d) {
      Cycle(dlls[d], procedure);  // warm the file cache and the player
      std::snprintf(replies[d], sizeof replies[d], "%.60s", reply);
      for (char* c = replies[d]; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') *c = ' ';
      }
    }
    for (int r = 0; r < rounds; ++r) {
      for (int d = 0; d < count; ++d) times[d].push_back(Round(dlls[d], procedure, cycles));
    }
    const double ours = Median(times[0]);
    if (count == 1) {
      std::printf("%-10s %12.1f %12s %7s   [%s]\n", procedure, ours, "-", "-", replies[0]);
      continue;
    }
    const double floor = Median(times[1]);
    std::printf("%-10s %12.1f %12.1f %7.2f   [%s] [%s]\n", procedure, ours, floor, ours / floor, replies[0],
                replies[1]);
  }
  return 0;
}
