// The frame of the chat client's call holds for every export on every path:
// the six arguments removed by the procedure itself, result 3, LoadDll
// clearing keepLoaded and nothing else, UnloadDll agreeing whatever the
// reason, and never a byte written past the 1024-byte reply. Each export is
// where the client and scripts look for it: its undecorated name at its
// ordinal, in both builds.
#include <gtest/gtest.h>

#include <windows.h>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

// Call() checks the frame of every call; here every export is called on
// each path, with both unload reasons.
void CallEveryExport(const std::string& argument) {
  for (const std::string& procedure : kAllProcedures) {
    for (int32_t reason : {0, 1}) {
      SCOPED_TRACE(procedure + ", unload reason " + std::to_string(reason));
      Call(procedure, argument, reason);
    }
  }
}

TEST(CallFrame, ExportsEachNameAtItsOrdinal) {
  const struct {
    WORD ordinal;
    const char* name;
  } exports[] = {
      {1, "LoadDll"},    {2, "UnloadDll"},  {3, "DISPNAME"},    {4, "FILEINFO"},     {5, "FILENAME"},
      {6, "TRACKLAST"},  {7, "TRACKNEXT"},  {8, "TRACKPAUSE"},  {9, "TRACKPLAY"},    {10, "TRACKSTOP"},
      {11, "PLAYLIST"},  {12, "REPEAT"},    {13, "SHUFFLE"},    {14, "TRACKFORMAT"}, {15, "TRACKSEEK"},
      {16, "TRACKTIME"}, {17, "VOLUME"},     {18, "ENTRYFILE"},  {19, "ENTRYNAME"},
      {20, "TAG"},       {21, "NOWPLAYING"}, {22, "FIND"},      {23, "ADD"},
  };
  HMODULE library = LoadLibraryA(LibraryPath().c_str());
  ASSERT_NE(library, nullptr);
  for (const auto& entry : exports) {
    SCOPED_TRACE(entry.name);
    const FARPROC byName = GetProcAddress(library, entry.name);
    EXPECT_NE(byName, nullptr);
    EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(entry.ordinal)), byName);
  }
  // Nothing after them, such as a decorated second name.
  EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(24)), nullptr);
  FreeLibrary(library);
}

TEST(CallFrame, HoldsWithoutPlayer) {
  ASSERT_TRUE(NoPlayerWindow());
  CallEveryExport("");
}

// Every reply as long as it gets: a full-length title without '.', a
// playlist entry of 2000 characters, and the longest argument mIRC 6 passes,
// which the buttons hand back.
TEST(CallFrame, HoldsWithLongestReplies) {
  const std::string directory = ScratchDirectory("longest");
  const std::string source = directory + "\\source.m3u";
  WriteFileBytes(source, std::string(2000, 'p') + "\r\n");
  PlayCommand command(PlayCommand::QuotedProgram(directory + "\\winamp.exe"), REG_SZ);
  ASSERT_EQ(command.problem(), "");
  PlayerSettings settings;
  settings.title = std::string(1023, 't');
  settings.outputTime = 123456;
  settings.playlistFrom = source;
  settings.playlistTo = directory + "\\WINAMP.m3u";
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");
  CallEveryExport(std::string(899, 'a'));
}

// "%i %s" of a 6-digit length and a 1023-character lead would take 1030
// bytes: the reply is cut to the client's room, 899 bytes before mIRC 7
// and 1023 from 7 on, and ended within it.
TEST(CallFrame, ReplyIsCutAtTheLimit) {
  PlayerSettings settings;
  settings.title = std::string(1023, 't');
  settings.outputTime = 123456;
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");
  for (const Client client : {Client{kMirc635}, Client{kMirc755}}) {
    EXPECT_EQ(Call("FILEINFO", "", 0, nullptr, client).reply,
              ("123456 " + settings.title).substr(0, ReplyLimitOf(client) - 1));
  }
}

}  // namespace
}  // namespace nowplay::e2e
