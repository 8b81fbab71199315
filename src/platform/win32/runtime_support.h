// What the DLL supplies itself in place of the C runtime's start-up code.
#pragma once

namespace nowplay::runtime {

// Runs, newest first, the handlers that library code registered with
// atexit while the DLL was loaded; called when the DLL is unloaded, so that
// none of them is left for the host's own exit, when the code is gone.
void RunExitHandlers();

}  // namespace nowplay::runtime
