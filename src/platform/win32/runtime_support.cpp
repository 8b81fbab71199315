// Stand-ins for the few C and C++ runtime pieces that the static standard
// library reaches for and that the DLL's own entry point does not set up.
#include "platform/win32/runtime_support.h"

#include <cstdlib>

namespace nowplay::runtime {
namespace {

// A DLL-local exit table: the process-wide one of msvcrt would call into
// this DLL after the host unloaded it.
using ExitHandler = void (*)();
constexpr int kExitHandlerCapacity = 8;
ExitHandler exitHandlers[kExitHandlerCapacity];
int exitHandlerCount = 0;

}  // namespace

void RunExitHandlers() {
  while (exitHandlerCount > 0) exitHandlers[--exitHandlerCount]();
}

}  // namespace nowplay::runtime

extern "C" int atexit(void (*handler)()) {
  using namespace nowplay::runtime;
  if (exitHandlerCount == kExitHandlerCapacity) return -1;
  exitHandlers[exitHandlerCount++] = handler;
  return 0;
}

// The library never throws: string lengths stay far below any limit. The
// standard library's throw helpers are replaced so that its exception and
// diagnostic machinery (unwinder, demangler, formatted printing) is not
// linked in; reaching one of them is a broken invariant, as is a terminate.
namespace std {
[[noreturn]] void __throw_length_error(const char*) { abort(); }
[[noreturn]] void __throw_logic_error(const char*) { abort(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { abort(); }
[[noreturn]] void __throw_bad_alloc() { abort(); }
[[noreturn]] void __throw_bad_array_new_length() { abort(); }
}  // namespace std

namespace __gnu_cxx {
void __verbose_terminate_handler() { abort(); }
}  // namespace __gnu_cxx
