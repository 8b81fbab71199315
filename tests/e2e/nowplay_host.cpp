// Calls one procedure of the library the way the chat client does and prints
// the reply, for trying the library out by hand:
//
//   nowplay_host.exe DLL PROCEDURE [ARGUMENT]
//
// Prints the reply followed by a line feed. Exits 0 when the call went as the
// client expects (result 3, stack balanced, nothing written past the reply
// limit), 1 otherwise, with the reason on stderr.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "host_call.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: nowplay_host.exe DLL PROCEDURE [ARGUMENT]\n");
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
