// FILENAME end to end: the stand-in player answers where its current
// entry's path is in its own memory, and the library reads it from there;
// a player that does not answer has the play command read from the
// prefix's real registry name its directory, writes the playlist file there
// when asked, and the library reads the current entry back from the real
// file.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

const std::string kExample =
    "#EXTM3U\r\n#EXTINF:200,A - B\r\nC:\\a.mp3\r\n#EXTINF:180,C - D\r\nD:\\b.mp3\r\n";

struct PlaylistCase {
  const char* name;
  std::string contents;
  int32_t index;
  std::string reply;
  Client client = {};
  bool replyInCaseFolder = false;  // the reply follows the folder that holds the player's
  // The paths the player answers from its memory, from the current entry on;
  // none: it does not.
  std::vector<std::string> entryPaths = {};
  const char* procedure = "FILENAME";  // or ENTRYFILE or TAG, with the argument
  std::string argument = "";           // ending in "+1": the entry after the current one
  std::vector<std::string> tags = {};
};

void PrintTo(const PlaylistCase& c, std::ostream* out) { *out << c.name; }

class CurrentEntry : public testing::TestWithParam<PlaylistCase> {};

TEST_P(CurrentEntry, IsReadFromThePlayerOrThePlaylistItWrites) {
  const PlaylistCase& c = GetParam();
  const PlayerFiles files(c.name);
  PlayCommand command(PlayCommand::QuotedProgram(files.directory + "\\winamp.exe"), REG_SZ);
  ASSERT_EQ(command.problem(), "");
  PlayerSettings settings = files.Writing(c.contents, c.index);
  settings.entryPaths = c.entryPaths;
  settings.tags = c.tags;
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  const bool tag = std::string(c.procedure) == "TAG";
  const uint32_t entry = c.index + (c.argument.size() >= 2 && c.argument.substr(c.argument.size() - 2) == "+1");
  const std::string caseFolder = files.directory.substr(0, files.directory.find_last_of('\\'));
  EXPECT_EQ(Call(c.procedure, c.argument, 0, nullptr, c.client).reply,
            (c.replyInCaseFolder ? caseFolder : "") + c.reply);
  // A path answered from the player's memory leaves its playlist unwritten.
  const Messages after = tag                    ? Messages{QueryEntryTagWide}
                         : c.entryPaths.empty() ? Messages{WritePlaylist}
                                                : Messages{};
  const Messages asked = std::string(c.procedure) != "FILENAME"
                             ? Messages{QueryListPosition, QueryListLength, QueryEntryPathWide(entry)}
                             : EntryPathQuestions(c.index);
  EXPECT_EQ(player.TakeMessages(), c.index < 0 ? StatusCheck() + Messages{QueryListPosition}
                                               : StatusCheck() + asked + after);
}

const std::string kLongPath = "C:\\" + std::string(1997, 'x');
// C:\Music\東京事変\閃光少女.mp3, none of whose CJK characters the prefix's code
// page (1252) has; written by the player in that code page, each is a '?'.
const std::string kWidePath =
    "C:\\Music\\\xE6\x9D\xB1\xE4\xBA\xAC\xE4\xBA\x8B\xE5\xA4\x89\\\xE9\x96\x83\xE5\x85\x89\xE5\xB0\x91\xE5\xA5\xB3.mp3";
const std::string kWidePathInCodePage = "C:\\Music\\????\\????.mp3";

INSTANTIATE_TEST_SUITE_P(
    Playlists, CurrentEntry,
    testing::Values(
        PlaylistCase{"SecondEntry", kExample, 1, "D:\\b.mp3\n"},
        PlaylistCase{"FirstEntry", kExample, 0, "C:\\a.mp3\n"},
        // No entry with that index: no path, rather than some other line.
        PlaylistCase{"IndexPastTheEnd", kExample, 5, ""},
        PlaylistCase{"NegativeIndex", kExample, -1, ""},
        PlaylistCase{"BeforeEndOfFileMark", "C:\\a.mp3\r\n\x1A" "D:\\b.mp3\r\n", 0, "C:\\a.mp3\n"},
        PlaylistCase{"AfterEndOfFileMark", "C:\\a.mp3\r\n\x1A" "D:\\b.mp3\r\n", 1, ""},
        PlaylistCase{"LongEntryIsCutToTheReply", "#EXTM3U\r\n" + kLongPath + "\r\n", 0, kLongPath.substr(0, 899)},
        // A line longer than one read is still one entry, and a long '#'
        // line is one comment.
        PlaylistCase{"OverlongLineIsOneEntry", std::string(3000, 'x') + "\r\nC:\\b.mp3\r\n", 1, "C:\\b.mp3\n"},
        PlaylistCase{"OverlongCommentIsSkipped", "#" + std::string(3000, 'c') + "\r\nC:\\a.mp3\r\n", 0,
                     "C:\\a.mp3\n"},
        PlaylistCase{"HighBytesInEntry", "C:\\M\xFCsik\\" + HighBytes() + ".mp3\r\n", 0,
                     "C:\\M\xFCsik\\" + HighBytes() + ".mp3\n"},
        PlaylistCase{"CodePageEntryToUtf8Client", "C:\\M\xFCsik\\a.mp3\r\n", 0, "C:\\M\xC3\xBCsik\\a.mp3\n",
                     Client{kMirc755}},
        PlaylistCase{"RelativeEntry", "#EXTM3U\r\n..\\Music\\a.mp3\r\n", 0, "\\Music\\a.mp3\n", Client{}, true},
        // From the player's memory, nothing written: every character for a
        // UTF-8 client, the code page's for an older one.
        PlaylistCase{"PlayerPathToUtf8Client", kExample, 1, kWidePath + "\n", Client{kMirc755}, false, {kWidePath}},
        PlaylistCase{"PlayerPathToCodePageClient", kExample, 1, kWidePathInCodePage + "\n", Client{}, false,
                     {kWidePath}},
        // Any entry: the one after the current one, without a line feed.
        PlaylistCase{"NextEntryPathToUtf8Client", kExample, 1, kWidePath, Client{kMirc755}, false,
                     {"D:\\b.mp3", kWidePath}, "ENTRYFILE", "+1"},
        // A tag of the file, which the player reads from a request in its memory.
        PlaylistCase{"CyrillicArtistToUtf8Client", kExample, 1, "Земфира", Client{kMirc755}, false, {kWidePath},
                     "TAG", "artist", {kWidePath + "|artist|Земфира"}},
        PlaylistCase{"NextEntryAlbum", kExample, 1, "Second", Client{}, false, {"D:\\b.mp3", "E:\\c.mp3"}, "TAG",
                     " album +1", {"D:\\b.mp3|album|First", "E:\\c.mp3|album|Second"}},
        PlaylistCase{"PlayerWithoutPathInMemory", "#EXTM3U\r\n" + kWidePathInCodePage + "\r\n", 0,
                     kWidePathInCodePage + "\n", Client{kMirc755}}),
    [](const testing::TestParamInfo<PlaylistCase>& info) { return std::string(info.param.name); });

enum class Command { Quoted, Unquoted, PaddedTo1023WithNul, Binary1024WithoutNul, String1024WithoutNul, Absent };

struct CommandCase {
  const char* name;
  std::string directoryName;
  Command command;
  bool found;  // the playlist is asked for and read
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class PlayCommandValue : public testing::TestWithParam<CommandCase> {};

TEST_P(PlayCommandValue, NamesThePlaylistDirectoryOrNothing) {
  const CommandCase& c = GetParam();
  const PlayerFiles files(c.name, c.directoryName);
  const std::string program = files.directory + "\\winamp.exe";
  const std::string quoted = PlayCommand::QuotedProgram(program);
  std::string value;
  DWORD type = REG_SZ;
  switch (c.command) {
    case Command::Quoted: value = quoted; break;
    case Command::Unquoted: value = program + " %1"; break;
    case Command::PaddedTo1023WithNul: value = quoted + std::string(1023 - quoted.size(), ' ') + '\0'; break;
    case Command::Binary1024WithoutNul:
      value = quoted + std::string(1024 - quoted.size(), ' ');
      type = REG_BINARY;
      break;
    case Command::String1024WithoutNul: value = quoted + std::string(1024 - quoted.size(), ' '); break;
    case Command::Absent: break;
  }
  PlayCommand::Remove();
  std::unique_ptr<PlayCommand> command;
  if (c.command != Command::Absent) {
    command = std::make_unique<PlayCommand>(value, type);
    ASSERT_EQ(command->problem(), "");
  }
  StandinPlayer player(files.Writing(kExample, 1));
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call("FILENAME").reply, c.found ? "D:\\b.mp3\n" : "");
  EXPECT_EQ(player.TakeMessages(),
            StatusCheck() + EntryPathQuestions(1) + (c.found ? Messages{WritePlaylist} : Messages{}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, PlayCommandValue,
    testing::Values(CommandCase{"QuotedWithSpaceAndHighBytes", "My Pl\xE4yer \xE9\xFC", Command::Quoted, true},
                    CommandCase{"Unquoted", "Player", Command::Unquoted, true},
                    CommandCase{"FillsTheBufferWithItsNul", "Player", Command::PaddedTo1023WithNul, true},
                    CommandCase{"BinaryWithoutNul", "Player", Command::Binary1024WithoutNul, false},
                    // Wine does not hand out a string value with no room for
                    // its NUL (ERROR_MORE_DATA); a binary one comes as is.
                    CommandCase{"StringWithoutNul", "Player", Command::String1024WithoutNul, false},
                    CommandCase{"NoKey", "Player", Command::Absent, false}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The playlist file is the player's own saved playlist: the library only
// reads it, and only when the player wrote it during the call. A stale copy
// as long as the new one shows that the write time, not the size, tells.
struct StaleCase {
  const char* name;
  bool readOnly;
  bool playerWrites;
  std::string reply;
};

void PrintTo(const StaleCase& c, std::ostream* out) { *out << c.name; }

class SavedPlaylist : public testing::TestWithParam<StaleCase> {};

TEST_P(SavedPlaylist, IsReadOnlyWhenThePlayerRewroteIt) {
  const StaleCase& c = GetParam();
  const std::string stale = "#EXTM3U\r\nC:\\a.mp3\r\nD:\\y.mp3\r\n";
  const std::string current = "#EXTM3U\r\nC:\\a.mp3\r\nD:\\b.mp3\r\n";
  const PlayerFiles files(c.name);
  WriteFileBytes(files.playlist, stale);
  if (c.readOnly) {
    ASSERT_TRUE(SetFileAttributesA(files.playlist.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  WIN32_FILE_ATTRIBUTE_DATA before = {};
  ASSERT_TRUE(GetFileAttributesExA(files.playlist.c_str(), GetFileExInfoStandard, &before));
  PlayCommand command(PlayCommand::QuotedProgram(files.directory + "\\winamp.exe"), REG_SZ);
  ASSERT_EQ(command.problem(), "");
  const PlayerSettings settings = c.playerWrites ? files.Writing(current, 1) : PlayerSettings{};
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call("FILENAME").reply, c.reply);
  EXPECT_EQ(player.TakeMessages(),
            StatusCheck() + EntryPathQuestions(settings.playlistIndex) + Messages{WritePlaylist});
  WIN32_FILE_ATTRIBUTE_DATA after = {};
  ASSERT_TRUE(GetFileAttributesExA(files.playlist.c_str(), GetFileExInfoStandard, &after));
  if (c.reply.empty()) {
    EXPECT_EQ(ReadFileBytes(files.playlist), stale);
    EXPECT_EQ(CompareFileTime(&after.ftLastWriteTime, &before.ftLastWriteTime), 0);
    EXPECT_EQ(after.dwFileAttributes, before.dwFileAttributes);
  }
  SetFileAttributesA(files.playlist.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Files, SavedPlaylist,
                         testing::Values(StaleCase{"NotRewritten", false, false, ""},
                                         StaleCase{"ReadOnlyNotRewritten", true, true, ""},
                                         StaleCase{"Rewritten", false, true, "D:\\b.mp3\n"}),
                         [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

const std::string kStale = "C:\\stale.mp3\r\n";

// Installs with per-user settings keep a paths.ini beside the program that
// names the settings folder; an old player in a protected folder has its
// writes redirected to the virtual store. The player writes where the row
// says, and the library finds it there.
enum class Writes { InSettingsFolder, BesideProgram, InVirtualStore };

struct PlaceCase {
  const char* name;
  std::string inidir;          // paths.ini's value; empty: no paths.ini
  std::string settingsFolder;  // the folder it names, with the same variables
  Writes writes;
  bool staleInSettingsFolder;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

std::string Expanded(std::string text, const std::string& programFolder) {
  const std::string programDir = "%WINAMP_PROGRAM_DIR%";
  if (text.rfind(programDir, 0) == 0) text.replace(0, programDir.size(), programFolder);
  char expanded[MAX_PATH];
  ExpandEnvironmentStringsA(text.c_str(), expanded, sizeof expanded);
  return expanded;
}

void CreateFolders(const std::string& folder) {
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1)) {
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  }
  CreateDirectoryA(folder.c_str(), nullptr);
}

class PlaylistPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaylistPlace, IsWhereThePlayerWritesIt) {
  const PlaceCase& c = GetParam();
  const PlayerFiles files(c.name);
  PlayCommand command(PlayCommand::QuotedProgram(files.directory + "\\winamp.exe"), REG_SZ);
  ASSERT_EQ(command.problem(), "");
  const std::string inSettings = Expanded(c.settingsFolder, files.directory) + "\\WINAMP.m3u";
  const std::string inStore = Expanded("%LOCALAPPDATA%\\VirtualStore", "") + files.directory.substr(2);
  CreateFolders(inStore);
  if (!c.inidir.empty()) {
    WriteFileBytes(files.directory + "\\paths.ini", "[Winamp]\r\nInidir=" + c.inidir + "\r\n");
    CreateFolders(inSettings.substr(0, inSettings.find_last_of('\\')));
  }
  if (c.staleInSettingsFolder) WriteFileBytes(inSettings, kStale);
  PlayerSettings settings = files.Writing(kExample, 1);
  if (c.writes == Writes::InSettingsFolder) settings.playlistTo = inSettings;
  if (c.writes == Writes::InVirtualStore) settings.playlistTo = inStore + "\\WINAMP.m3u";
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call("FILENAME").reply, "D:\\b.mp3\n");
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + EntryPathQuestions(1) + Messages{WritePlaylist});
  if (c.staleInSettingsFolder) {
    EXPECT_EQ(ReadFileBytes(inSettings), kStale);
  }
  if (!c.inidir.empty()) DeleteFileA(inSettings.c_str());
  DeleteFileA((inStore + "\\WINAMP.m3u").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Installs, PlaylistPlace,
    testing::Values(
        PlaceCase{"ShellFolderNumber", "{26}\\nowplay-e2e\\ShellFolderNumber", "%APPDATA%\\nowplay-e2e\\ShellFolderNumber",
                  Writes::InSettingsFolder, false},
        PlaceCase{"EnvironmentVariable", "%APPDATA%\\nowplay-e2e\\EnvironmentVariable\\",
                  "%APPDATA%\\nowplay-e2e\\EnvironmentVariable", Writes::InSettingsFolder, false},
        PlaceCase{"AbsolutePath", "C:\\nowplay-e2e\\AbsolutePath", "C:\\nowplay-e2e\\AbsolutePath",
                  Writes::InSettingsFolder, false},
        PlaceCase{"ProgramFolder", "%WINAMP_PROGRAM_DIR%\\Settings", "%WINAMP_PROGRAM_DIR%\\Settings",
                  Writes::InSettingsFolder, false},
        PlaceCase{"WrittenBesideTheProgram", "%APPDATA%\\nowplay-e2e\\Beside", "%APPDATA%\\nowplay-e2e\\Beside",
                  Writes::BesideProgram, false},
        PlaceCase{"StaleInTheSettingsFolder", "%APPDATA%\\nowplay-e2e\\Stale", "%APPDATA%\\nowplay-e2e\\Stale",
                  Writes::BesideProgram, true},
        PlaceCase{"VirtualStore", "", "", Writes::InVirtualStore, false}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });


TEST(StalePlaylist, IsLeftAloneWhileThePlayerIsStopped) {
  const PlayerFiles files("Stopped");
  WriteFileBytes(files.playlist, kStale);
  PlayCommand command(PlayCommand::QuotedProgram(files.directory + "\\winamp.exe"), REG_SZ);
  ASSERT_EQ(command.problem(), "");
  PlayerSettings settings = files.Writing(kExample, 0);
  settings.playing = 0;
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");

  EXPECT_EQ(Call("FILENAME").reply, "ERR 3");
  EXPECT_EQ(player.TakeMessages(), StatusCheck());
  EXPECT_EQ(ReadFileBytes(files.playlist), kStale);
}

}  // namespace
}  // namespace nowplay::e2e
