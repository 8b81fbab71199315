// FILENAME: the player rewrites its playlist file, and the line of the entry
// it reports as current is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "host/call_frame.h"
#include "playlist/playlist_file.h"
#include "playlist/entry_path.h"
#include "playlist/playlist_candidates.h"

namespace nowplay::fake {
namespace {

const std::string kExample = "#EXTM3U\r\n#EXTINF:200,A - B\r\nC:\\a.mp3\r\n#EXTINF:180,C - D\r\nD:\\b.mp3\r\n";
const std::string kPlaylistPath = "C:\\P\\WINAMP.m3u";
const std::string kReadPathsFile = "Settings C:\\P\\paths.ini Winamp inidir";

std::string Repeated(const std::string& text, size_t times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

Calls WithoutReads(Calls calls) {
  calls.erase(std::remove(calls.begin(), calls.end(), "Read"), calls.end());
  return calls;
}

class CurrentFile : public FakePlatformTest {
 protected:
  std::string EntryOf(const std::string& bytes, int32_t index) {
    fake.files["p"] = bytes;
    platform::File file = platform::OpenForReading("p");
    TextFile text(file);
    std::string entry = FindEntry(text, index).line;
    platform::CloseFile(file);
    return entry;
  }

  // A playing player whose play command names `programFolder`.
  void PlayerWithPlaylist(const std::string& programFolder = "C:\\P\\") {
    PlayerPlaying();
    fake.keyExists = true;
    fake.value = "\"" + programFolder + "winamp.exe\" \"%1\"" + '\0';
  }
};

TEST_F(CurrentFile, FindsTheEntryWithTheIndex) {
  const std::string longLine(3000, 'x');
  const struct {
    std::string bytes;
    int32_t index;
    std::string entry;
  } cases[] = {
      {kExample, 0, "C:\\a.mp3\n"},
      {kExample, 1, "D:\\b.mp3\n"},
      {kExample, 2, ""},  // past the end: no entry, not the last line
      {kExample, 5, ""},
      {kExample, -1, ""},
      {"", 0, ""},
      {"a\n#c\n", 1, ""},
      {"#EXTM3U\n\nx\n", 0, "\n"},  // a blank line is an entry
      {"#EXTM3U\n\nx\n", 1, "x\n"},
      {"a\nb", 1, "b"},
      {"a\n\x1A" "b\n", 1, ""},
      // A byte-order mark begins the file, not its first line; elsewhere, text.
      {"\xEF\xBB\xBF#EXTM3U\nC:\\a.mp3\n", 0, "C:\\a.mp3\n"},
      {"\xEF\xBB\xBF" "C:\\a.mp3\n", 0, "C:\\a.mp3\n"},
      {"a\n\xEF\xBB\xBF" "b\n", 1, "\xEF\xBB\xBF" "b\n"},
      // One line is one entry, however long; its first 2095 characters are kept.
      {longLine + "\nB\n", 0, longLine.substr(0, 2095)},
      {longLine + "\nB\n", 1, "B\n"},
      {std::string(2094, 'x') + "\nB\n", 1, "B\n"},
      {std::string(2095, 'x') + "\nB\n", 1, "B\n"},
      {"#" + longLine + "\nB\n", 0, "B\n"},
      {"#" + longLine + "\nB\n", 1, ""},
  };
  for (const size_t chunk : {1, 4096}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "chunk " << chunk << ", index " << c.index << ": "
                                      << testing::PrintToString(c.bytes.substr(0, 40)));
      fake.chunkSize = chunk;
      EXPECT_EQ(EntryOf(c.bytes, c.index), c.entry);
    }
  }
}

TEST_F(CurrentFile, AFailedReadBeforeTheEntryGivesNoEntry) {
  fake.failAfter = 12;  // within "C:\a.mp3"
  EXPECT_EQ(EntryOf("#EXTM3U\r\nC:\\a.mp3\r\n", 0), "");
}

// The player's saved playlist is only ever read, and only when the player
// wrote it during the call: a file that appeared, or one whose stamp (write
// time, size) changed. Anything else may be stale and gives an empty reply.
TEST_F(CurrentFile, RepliesOnlyFromAFileThePlayerWroteDuringTheCall) {
  const std::string longPath = "C:\\" + std::string(1997, 'p');
  const std::string sameSize(kExample.size(), 'x');
  const struct {
    const char* name;
    std::optional<std::string> before;  // the file before the call; none: absent
    uint64_t beforeTime;
    std::optional<std::string> written;
    int32_t index;
    int unreadableStamps;
    std::string reply;
    TextForm client = TextForm::CodePage;
  } cases[] = {
      {"absent, then written", std::nullopt, 0, kExample, 1, 0, "D:\\b.mp3\n"},
      {"absent, nothing written", std::nullopt, 0, std::nullopt, 0, 0, ""},
      {"stale, rewritten", "stale\n", 0, kExample, 1, 0, "D:\\b.mp3\n"},
      {"stale, not rewritten", "stale\n", 0, std::nullopt, 0, 0, ""},
      {"stale, not rewritten, written just now", "stale\n", 1, std::nullopt, 0, 0, ""},
      // The clock has not moved since the stale file was written: a rewrite
      // shows only through the size, and one of the same size looks stale.
      {"rewritten within the clock's step, new size", "stale\n", 1, kExample, 1, 0, "D:\\b.mp3\n"},
      {"rewritten within the clock's step, same size", sameSize, 1, kExample, 1, 0, ""},
      {"stamp unreadable before", "stale\n", 0, kExample, 1, 1, ""},
      {"stamp unreadable before, not rewritten", "stale\n", 0, std::nullopt, 0, 1, ""},
      {"stamp unreadable after", std::nullopt, 0, kExample, 1, 1, ""},
      {"a negative index", "stale\n", 0, kExample, -1, 0, ""},
      // Cut to the client's room: 899 bytes before mIRC 7, 1,023 from 7 on.
      {"a 2000-character path", "stale\n", 0, longPath + "\r\n", 0, 0, longPath.substr(0, 899)},
      {"a 2000-character path, mIRC 7", "stale\n", 0, longPath + "\r\n", 0, 0, longPath.substr(0, 1023),
       TextForm::Utf8},
      // In UTF-8 each letter takes two bytes; the 1023rd would begin the last.
      {"code-page letters for a UTF-8 client", std::nullopt, 0, "C:\\\xE9" + std::string(1017, 'x') + "\xE9\n", 0, 0,
       "C:\\\xC3\xA9" + std::string(1017, 'x'), TextForm::Utf8},
      // The euro sign takes three bytes in UTF-8.
      {"code-page euro signs filling a UTF-8 reply", std::nullopt, 0, "C:\\" + std::string(400, '\x80') + "\n", 0, 0,
       "C:\\" + Repeated("\xE2\x82\xAC", 340), TextForm::Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.calls.clear();
    fake.files.clear();
    fake.writeTimes.clear();
    PlayerWithPlaylist();
    if (c.before) {
      fake.files[kPlaylistPath] = *c.before;
      fake.writeTimes[kPlaylistPath] = c.beforeTime;
    }
    fake.playlistWritten = c.written;
    fake.answers[kWritePlaylist] = c.index;
    fake.unreadableStamps = c.unreadableStamps;
    UseClient(c.client);

    EXPECT_EQ(Call(FILENAME), c.reply);

    // Nothing but looking and reading: the file is left as it was unless
    // the player wrote it.
    EXPECT_EQ(fake.files[kPlaylistPath], c.written.value_or(c.before.value_or("")));
    Calls expected = {kFindPlayer,      kQueryVersion, kQueryIsPlaying, kQueryListPosition,
                      QueryEntryPathWide(0), kOpenPlayCommand, "RegQuery 1024",  "RegClose",
                      kReadPathsFile,  "Expand %LOCALAPPDATA%", "StampAt " + kPlaylistPath, kWritePlaylist,
                      "Open " + kPlaylistPath};
    if (c.before || c.written) expected.push_back("Stamp");
    if (!c.reply.empty() || c.index < 0) expected.push_back("Stamp");  // again, after reading
    if (c.before || c.written) expected.push_back("Close");
    expected.push_back("Format %s");
    EXPECT_EQ(WithoutReads(fake.calls), expected);
  }
}

// An entry relative to the playlist's folder, or to its drive, is made a
// full path; any other stays as the player wrote it.
TEST_F(CurrentFile, EntriesAreFullPaths) {
  const std::string longEntry(2000, 'x');
  const std::string networkPlaylist = "\\\\srv\\share\\W\\WINAMP.m3u";
  const struct {
    std::string line;
    std::string playlist;
    std::string path;
  } cases[] = {
      {"Music\\a.mp3\n", kPlaylistPath, "C:\\P\\Music\\a.mp3\n"},
      {"\\Music\\a.mp3\n", kPlaylistPath, "C:\\Music\\a.mp3\n"},
      {"\\Music\\a.mp3\n", networkPlaylist, "\\\\srv\\share\\Music\\a.mp3\n"},
      {"C:a.mp3\n", kPlaylistPath, "C:a.mp3\n"},
      {"\\\\srv\\s\\a.mp3\n", kPlaylistPath, "\\\\srv\\s\\a.mp3\n"},
      {"http://host/a.mp3\n", kPlaylistPath, "http://host/a.mp3\n"},
      {"\n", kPlaylistPath, "\n"},
      {longEntry, kPlaylistPath, "C:\\P\\" + longEntry},  // too long for Windows to resolve
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    EXPECT_EQ(FullEntryPath(c.line, c.playlist), c.path);
  }
}

// Where the player may have written the file: the settings folder that
// paths.ini names, the virtual store's copy of the program folder, and
// beside the program; a path that does not resolve or fit is left out.
TEST_F(CurrentFile, CandidatesInTheOrderTheyAreTrusted) {
  const std::string roaming = "C:\\Users\\u\\AppData\\Roaming";
  const std::string store = "C:\\L\\VirtualStore\\P\\WINAMP.m3u";
  const struct {
    std::string inidir;  // empty: no paths.ini
    std::vector<std::string> candidates;
    std::string programFolder = "C:\\P\\";
    bool localAppData = true;
  } cases[] = {
      {"{26}\\Winamp", {roaming + "\\Winamp\\WINAMP.m3u", store, kPlaylistPath}},
      {"%APPDATA%\\Winamp\\", {roaming + "\\Winamp\\WINAMP.m3u", store, kPlaylistPath}},
      {"D:\\Settings", {"D:\\Settings\\WINAMP.m3u", store, kPlaylistPath}},
      {"%WINAMP_PROGRAM_DIR%\\S", {"C:\\P\\S\\WINAMP.m3u", store, kPlaylistPath}},
      {"%winamp_root_dir%S", {"C:\\S\\WINAMP.m3u", store, kPlaylistPath}},
      {"\\\\host\\share", {"\\\\host\\share\\WINAMP.m3u", store, kPlaylistPath}},
      {"C:/Users/me/", {"C:/Users/me/WINAMP.m3u", store, kPlaylistPath}},
      {"D:\\100% music", {"D:\\100% music\\WINAMP.m3u", store, kPlaylistPath}},
      {"%WINAMP_PROGRAM_DIR%", {kPlaylistPath, store}},
      {"{99}\\Winamp", {store, kPlaylistPath}},
      {"{32794}\\Winamp", {store, kPlaylistPath}},  // 26 with the flag that creates the folder
      {"%UNDEFINED%\\Winamp", {store, kPlaylistPath}},
      {"Settings", {store, kPlaylistPath}},
      {"\\Settings", {store, kPlaylistPath}},
      {"D:\\" + std::string(2000, 's'), {store, kPlaylistPath}},
      {"D:\\" + std::string(1010, 's'), {store, kPlaylistPath}},  // fits, but not with the file name
      {"", {kPlaylistPath}, "C:\\P\\", false},
      {"D:\\Settings", {"D:\\Settings\\WINAMP.m3u", "\\\\host\\P\\WINAMP.m3u"}, "\\\\host\\P\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inidir.substr(0, 40));
    fake = FakePlatform{};
    PlayerWithPlaylist(c.programFolder);
    if (!c.inidir.empty()) fake.inidirs[c.programFolder + "paths.ini"] = c.inidir;
    fake.environment["APPDATA"] = roaming;
    if (c.localAppData) fake.environment["LOCALAPPDATA"] = "C:\\L";
    fake.shellFolders[26] = roaming;
    EXPECT_EQ(PlaylistCandidates(), c.candidates);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "ShellFolder 32794"), 0);
  }
}

// The first place, in that order, that the player wrote during the call is
// read, and only if the file did not change while it was read.
TEST_F(CurrentFile, ReadsTheFirstPlaceThePlayerWrote) {
  const std::string settings = "C:\\S\\WINAMP.m3u";
  const std::string store = "C:\\L\\VirtualStore\\P\\WINAMP.m3u";
  const std::string& beside = kPlaylistPath;
  const struct {
    const char* name;
    std::vector<std::string> stale;
    std::vector<std::string> written;
    std::set<std::string> unreachable;
    bool rewrittenWhileRead;
    std::string reply;
    Calls opened;  // after the request, in order
  } cases[] = {
      {"none written, stale everywhere", {settings, store, beside}, {}, {}, false, "", {settings, store, beside}},
      {"settings folder", {}, {settings}, {}, false, "D:\\b.mp3\n", {settings}},
      {"virtual store, stale settings", {settings}, {store}, {}, false, "D:\\b.mp3\n", {settings, store}},
      {"beside, stale elsewhere", {settings, store}, {beside}, {}, false, "D:\\b.mp3\n", {settings, store, beside}},
      {"several written", {}, {store, beside}, {}, false, "D:\\b.mp3\n", {settings, store}},
      {"rewritten while read", {}, {settings, beside}, {}, true, "", {settings}},
      {"look-up failed otherwise", {}, {settings}, {settings}, false, "", {settings, store, beside}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake = FakePlatform{};
    PlayerWithPlaylist();
    fake.inidirs["C:\\P\\paths.ini"] = "C:\\S";
    fake.environment["LOCALAPPDATA"] = "C:\\L";
    for (const std::string& path : c.stale) fake.files[path] = "stale\n";
    if (!c.written.empty()) fake.playlistWritten = kExample;
    fake.playlistWrittenAt = c.written;
    fake.unreachable = c.unreachable;
    fake.rewrittenWhileRead = c.rewrittenWhileRead;
    fake.answers[kWritePlaylist] = 1;

    EXPECT_EQ(Call(FILENAME), c.reply);
    Calls opened;
    for (const std::string& call : fake.calls) {
      if (call.rfind("Open ", 0) == 0) opened.push_back(call.substr(5));
    }
    EXPECT_EQ(opened, c.opened);
    for (const std::string& path : c.stale) EXPECT_EQ(fake.files[path], "stale\n") << path;
  }
}

// The player tells where it keeps an entry's path or title, which is read
// from its process a page at a time and never past the page where the text
// ends. Whatever keeps it from being read whole, the playlist file is read,
// or, for the current entry's title, the window title is cut.
TEST_F(CurrentFile, PathFromThePlayersMemory) {
  constexpr uint64_t kPage = 4096;
  constexpr uint64_t kAt = 0x10000;
  const std::string fromFile = "D:\\b.mp3\n";
  const Calls memoryRoute = {kQueryListPosition, QueryEntryPathWide(3)};
  const Calls fileRoute = memoryRoute + Calls{kWritePlaylist};
  const Calls titleRoute = {kQueryListPosition, QueryEntryTitleWide(3)};  // the window title is read after
  const Calls lengthAndTitle = Calls{kQueryOutputTime} + titleRoute;
  const std::u16string cjk400(400, u'\u65E5');
  using Fake = FakePlatform;
  const auto none = [](Fake&) {};
  const auto library32Player64 = [](Fake& f) {
    f.libraryWidth = platform::AddressWidth::Bits32;
    f.playerWidth = platform::AddressWidth::Bits64;
  };
  const struct {
    const char* name;
    std::u16string path;  // at `at` in the player's memory, then a NUL; readable to its page's end
    std::string reply;
    Calls messages;  // after the status check
    uint64_t address = kAt;  // the player's answer, and where the path lies
    std::function<void(Fake&)> setUp = [](Fake&) {};
    std::optional<uint64_t> pathAt = std::nullopt;  // where the path lies, if not at `address`
    Procedure procedure = FILENAME;
    std::string argument = "";
  } cases[] = {
      {"read", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute},
      {"ends just before an unreadable page", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute, kAt + kPage - 18},
      {"a NUL split by a page's end", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute, kAt + kPage - 17},
      {"a later read fails", u"C:\\a.mp3", fromFile, fileRoute, kAt + kPage - 6, [](Fake& f) { f.failingRead = 2; }},
      {"the first read fails", u"C:\\a.mp3", fromFile, fileRoute, kAt, [](Fake& f) { f.failingRead = 1; }},
      {"no entry is current", u"C:\\a.mp3", "", {kQueryListPosition}, kAt,
       [](Fake& f) { f.answers[kQueryListPosition] = -1; }},
      {"no such entry", u"C:\\a.mp3", fromFile, fileRoute, 0},
      {"a player that does not know the question", u"C:\\a.mp3", fromFile, fileRoute, 1},
      {"the process cannot be opened", u"C:\\a.mp3", fromFile, fileRoute, kAt,
       [](Fake& f) { f.processOpens = false; }},
      {"an empty path", u"", fromFile, fileRoute},
      {"the longest path, cut to the reply", std::u16string(2047, 'x'), std::string(899, 'x'), memoryRoute},
      {"no NUL within 2048 units", std::u16string(2048, 'x'), fromFile, fileRoute},
      {"a 32-bit library and a 64-bit player", u"C:\\a.mp3", fromFile, fileRoute, kAt, library32Player64},
      {"a 32-bit library and a 32-bit player", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute, kAt,
       [](Fake& f) { f.libraryWidth = platform::AddressWidth::Bits32; }},
      {"a 64-bit player above 4 GB", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute, kAt << 20,
       [](Fake& f) { f.playerWidth = platform::AddressWidth::Bits64; }},
      {"a 32-bit player's address sign-extended", u"C:\\a.mp3", "C:\\a.mp3\n", memoryRoute, 0xFFFFFFFF80010000,
       [](Fake&) {}, 0x80010000},
      {"position unanswered", u"C:\\a.mp3", "ERR 2", {kQueryListPosition}, kAt,
       [](Fake& f) { f.unansweredMessage = 3; }},
      {"address unanswered", u"C:\\a.mp3", "ERR 2", memoryRoute, kAt, [](Fake& f) { f.unansweredMessage = 4; }},
      {"a UTF-8 client", u"C:\\Caf\u00E9\\\u65E5\U0001F600.mp3",
       "C:\\Caf\xC3\xA9\\\xE6\x97\xA5\xF0\x9F\x98\x80.mp3\n", memoryRoute, kAt,
       [](Fake&) { UseClient(TextForm::Utf8); }},
      {"a code-page client", u"C:\\\u65E5\u00E9\u20AC.mp3", "C:\\?\xE9\x80.mp3\n", memoryRoute},
      {"three-byte characters filling the reply", cjk400, Repeated("\xE6\x97\xA5", 341), memoryRoute, kAt,
       [](Fake&) { UseClient(TextForm::Utf8); }},
      // The title as the player's list shows it, whatever the window title
      // shows ("12. Window - Title - Winamp"): the window-title form, and
      // the position counting from 1.
      {"a title", u"Artist - Song", " Artist - Song ", titleRoute, kAt, none, {}, DISPNAME},
      {"a title's entry number", u"Artist - Song", "245 4", lengthAndTitle, kAt, none, {}, FILEINFO},
      {"no such title", u"Artist - Song", " Window - Title ", titleRoute, 0, none, {}, DISPNAME},
      {"a player that does not know the title", u"Artist - Song", "245 12", lengthAndTitle, 1, none, {}, FILEINFO},
      {"a title's read fails", u"Artist - Song", " Window - Title ", titleRoute, kAt,
       [](Fake& f) { f.failingRead = 1; }, {}, DISPNAME},
      {"a 64-bit player's title", u"Artist - Song", "245 12", lengthAndTitle, kAt, library32Player64, {}, FILEINFO},
      // Any entry: the fifth, after the current one, from the player; a
      // title from the playlist file's "#EXTINF:" line before the entry, or
      // none.
      {"the next entry's path", u"C:\\e.mp3", "C:\\e.mp3",
       {kQueryListPosition, kQueryListLength, QueryEntryPathWide(4)}, kAt, none, {}, ENTRYFILE, "+1"},
      {"an entry's title from the file", u"", "A - B", {kQueryListLength, QueryEntryTitleWide(0), kWritePlaylist}, 0,
       none, {}, ENTRYNAME, "1"},
      {"an entry without a title in the file", u"", "", {kQueryListLength, QueryEntryTitleWide(1), kWritePlaylist}, 0,
       [](Fake& f) { f.playlistWritten = "#EXTINF:1,X\r\nC:\\a.mp3\r\nD:\\b.mp3\r\n"; }, {}, ENTRYNAME, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake = FakePlatform{};
    UseClient(TextForm::CodePage);
    PlayerWithPlaylist();
    fake.playlistWritten = kExample;
    fake.answers[kWritePlaylist] = 1;
    fake.answers[kQueryListPosition] = 3;
    fake.answers[kQueryListLength] = 12;
    fake.answers[kQueryOutputTime] = 245;
    fake.title = "12. Window - Title - Winamp";
    for (int32_t position = 0; position < 12; ++position) {
      fake.answers[QueryEntryPathWide(position)] = fake.answers[QueryEntryTitleWide(position)] =
          static_cast<int64_t>(c.address);
    }
    const uint64_t at = c.pathAt.value_or(c.address);
    const std::u16string units = std::u16string((at % kPage + 1) / 2, 'x') + c.path + u'\0';
    std::string bytes(reinterpret_cast<const char*>(units.data()), 2 * units.size());
    bytes.erase(0, at % 2);
    fake.memoryAt = at - at % kPage;
    fake.memory = bytes + std::string((kPage - bytes.size() % kPage) % kPage, 'x');
    c.setUp(fake);

    EXPECT_EQ(Call(c.procedure, c.argument), c.reply);
    Calls messages;
    for (size_t i = 3; i < fake.calls.size(); ++i) {
      if (fake.calls[i].rfind("Send ", 0) == 0) messages.push_back(fake.calls[i]);
    }
    EXPECT_EQ(messages, c.messages);
    // Only the 32-bit library needs the right to ask the player's width.
    EXPECT_LE(std::count(fake.calls.begin(), fake.calls.end(), "OpenProcess, its width asked"),
              fake.libraryWidth == platform::AddressWidth::Bits32);
  }
}

}  // namespace
}  // namespace nowplay::fake
