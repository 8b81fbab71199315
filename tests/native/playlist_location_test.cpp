// Where the playlist file lies: beside the program named by the shell's play
// command for the player's files, read from the registry.
#include <gtest/gtest.h>

#include <string>

#include "fake/fake_platform.h"
#include "playlist/playlist_location.h"

namespace nowplay::fake {
namespace {

// Every call that finds the key opens it, queries the value into a 1024-byte buffer and closes it
// again.
const Calls kRegistryRead = {kOpenPlayCommand, "RegQuery 1024", "RegClose"};

struct ValueCase {
  const char* name;
  std::string value;  // raw bytes as stored
  std::string path;
};

// Registry strings are stored with their terminating NUL, which most cases keep.
std::string Terminated(const std::string& text) { return text + '\0'; }

// A play command whose program lies in a directory of `length` characters.
std::string CommandWithDirectoryOf(size_t length) {
  // "C:\" plus length − 4 'd's plus "\" is a directory of exactly length characters. With
  // "WINAMP.m3u" appended, 1013 gives a 1023-character path and 1014 gives 1024, which the cases
  // expect to yield no path.
  return Terminated("\"C:\\" + std::string(length - 4, 'd') + "\\x.exe\"");
}

class PlaylistLocation : public FakePlatformTest {};

TEST_F(PlaylistLocation, PathFromThePlayCommand) {
  // The directory is what comes before the last '\' of the program. For a quoted command that is
  // inside the quotes; for an unquoted one it is in the whole value, which is why "/x C:\y" keeps
  // its arguments.
  const ValueCase cases[] = {
      {"quoted", Terminated("\"D:\\Apps\\Player\\winamp.exe\" \"%1\""), "D:\\Apps\\Player\\WINAMP.m3u"},
      {"only the program", Terminated("\"C:\\x\\y.exe\""), "C:\\x\\WINAMP.m3u"},
      {"spaces kept", Terminated("\"C:\\My Player\\winamp.exe\" \"%1\""), "C:\\My Player\\WINAMP.m3u"},
      {"unquoted", Terminated("C:\\WINAMP\\WINAMP.EXE %1"), "C:\\WINAMP\\WINAMP.m3u"},
      {"'\\' in the arguments", Terminated("C:\\WINAMP\\WINAMP.EXE /x C:\\y"), "C:\\WINAMP\\WINAMP.EXE /x C:\\WINAMP.m3u"},
      {"several quotes", Terminated("\"\"C:\\a\\b.exe\"\""), "C:\\a\\WINAMP.m3u"},
      {"not expanded", Terminated("%ProgramFiles%\\W\\w.exe"), "%ProgramFiles%\\W\\WINAMP.m3u"},
      {"8-bit bytes", Terminated("\"C:\\\xE9\xFF\\w.exe\""), "C:\\\xE9\xFF\\WINAMP.m3u"},
      {"no NUL, shorter than the buffer", "\"C:\\x\\y.exe\"", "C:\\x\\WINAMP.m3u"},
      {"1023 characters and the NUL", Terminated("C:\\a\\" + std::string(1018, 'b')), "C:\\a\\WINAMP.m3u"},
      {"directory of 1013", CommandWithDirectoryOf(1013), CommandWithDirectoryOf(1013).substr(1, 1013) + "WINAMP.m3u"},
      // No path can be found.
      {"empty", Terminated(""), ""},
      {"only quotes", Terminated("\"\"\""), ""},
      {"no '\\'", Terminated("\"winamp.exe\" \"%1\""), ""},
      {"blanks before the quote", Terminated("  \"C:\\a\\b.exe\""), ""},
      {"directory of 1014", CommandWithDirectoryOf(1014), ""},
      {"1024 bytes, no NUL", "C:\\a\\" + std::string(1019, 'b'), ""},
      {"larger than the buffer", Terminated("C:\\a\\" + std::string(1019, 'b')), ""},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the calls are cleared, so the key and value are set again in each case.
    fake.calls.clear();
    fake.keyExists = true;
    fake.value = c.value;
    EXPECT_EQ(LocatePlaylistFile(), c.path);
    EXPECT_EQ(fake.calls, kRegistryRead);
  }
}

// The default fake has no key, so only the open is tried.
TEST_F(PlaylistLocation, NoKeyOrNoValueGivesNoPath) {
  EXPECT_EQ(LocatePlaylistFile(), "");
  EXPECT_EQ(fake.calls, Calls{kOpenPlayCommand});  // and the key is not closed

  fake.calls.clear();
  fake.keyExists = true;
  // A key whose value cannot be read is still closed.
  fake.valueReadable = false;
  EXPECT_EQ(LocatePlaylistFile(), "");
  EXPECT_EQ(fake.calls, kRegistryRead);
}

}  // namespace
}  // namespace nowplay::fake
