// FILEINFO and DISPNAME read the real window title across the process
// boundary where the player does not give the entry's title from its list:
// the track length is asked for before the title is read, the cut keeps
// its spaces, and 8-bit bytes and a title of the full 1023 characters come
// through unchanged to an older client. A UTF-8 client gets UTF-8 from a
// window of either kind, cut at a whole character. A title from the
// player's list is read from its memory, whatever the window title shows.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace nowplay::e2e {
namespace {

struct TitleCase {
  const char* name;
  std::string title;
  int32_t outputTime;
  std::string fileInfo;
  std::string displayName;
  Client client = {};
  bool unicodeWindow = false;
  std::string listTitle = "";  // the title the player's list gives the twelfth entry, then current
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleQueries : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleQueries, ReplyFromTheWindowTitle) {
  const TitleCase& c = GetParam();
  PlayerSettings settings;
  settings.title = c.title;
  settings.outputTime = c.outputTime;
  settings.unicodeWindow = c.unicodeWindow;
  if (!c.listTitle.empty()) {
    settings.playlistIndex = 11;
    settings.entryTitles = {c.listTitle};
  }
  StandinPlayer player(settings);
  ASSERT_EQ(player.problem(), "");
  const Messages listTitle = {QueryListPosition, QueryEntryTitleWide(settings.playlistIndex)};
  const Messages windowTitle = c.listTitle.empty() ? Messages{ReadTitle} : Messages{};

  const HostCallResult info = Call("FILEINFO", "ignored", 0, nullptr, c.client);
  EXPECT_EQ(info.reply, c.fileInfo);
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + Messages{QueryOutputTime} + listTitle + windowTitle);

  const HostCallResult name = Call("DISPNAME", "ignored", 0, nullptr, c.client);
  EXPECT_EQ(name.reply, c.displayName);
  EXPECT_EQ(player.TakeMessages(), StatusCheck() + listTitle + windowTitle);
}

// "1." and 1021 characters with neither '.' nor '-': the whole rest of the
// title is the display name, so its last character shows that all 1023
// arrived.
std::string FullLengthTitle() { return "1." + std::string(1020, 'a') + "Z"; }

// Characters of three UTF-8 bytes each, one UTF-16 unit each.
std::string Japanese(size_t count) {
  std::string text;
  while (count-- > 0) text += "語";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleQueries,
    testing::Values(
        TitleCase{"ArtistAndSong", "12. Artist - Song - Winamp", 245, "245 12", " Artist - Song "},
        TitleCase{"SongOnly", "7. Song - Winamp", 245, "245 7", " Song "},
        TitleCase{"SeveralDashes", "5. Alpha - Beta - Gamma - Winamp", 245, "245 5", " Alpha - Beta - Gamma "},
        TitleCase{"TrailingDash", "1. Song - Winamp -", 245, "245 1", " Song "},
        TitleCase{"DoubleDash", "1. a--b", 245, "245 1", " a-"},
        TitleCase{"DotInName", "4. Song - Live. 99 - Winamp", 245, "245 4", " Song - Live. 99 "},
        TitleCase{"NoDashInPart", "3. Song feat. X - Winamp", 245, "245 3", " Song feat. X "},
        TitleCase{"UnknownLength", "12. Artist - Song - Winamp", -1, "-1 12", " Artist - Song "},
        TitleCase{"NoLeadingNumber", "Winamp 2.91", 245, "245 Winamp 2", "91"},
        TitleCase{"NoDot", "Song - Winamp", 245, "245 Song - Winamp", ""},
        TitleCase{"Empty", "", 245, "245 ", ""},
        TitleCase{"HighBytes", "\xE9\xFC. " + HighBytes() + " - Winamp", 245, "245 \xE9\xFC",
                  " " + HighBytes() + " "},
        TitleCase{"FullLength", FullLengthTitle(), 245, "245 1", FullLengthTitle().substr(2), Client{kMirc755}},
        TitleCase{"FullLengthCutToAnOlderClientsRoom", FullLengthTitle(), 245, "245 1", FullLengthTitle().substr(2, 899)},
        // Wine hands the 8-bit window the wide read's capacity as it is, 1024.
        TitleCase{"CodePageWindowToUtf8Client", "1. \xE9 - Winamp", 245, "245 1", " \xC3\xA9 ", Client{kMirc755}},
        TitleCase{"UnicodeWindowToCodePageClient", "1. \xC3\xA9 - Winamp", 245, "245 1", " \xE9 ", Client{}, true},
        TitleCase{"JapaneseToUtf8Client", "1. 日本語 - Winamp", 245, "245 1", " 日本語 ", Client{kMirc755}, true},
        // The code page has none of them.
        TitleCase{"JapaneseToCodePageClient", "1. 日本語 - Winamp", 245, "245 1", " ??? ", Client{}, true},
        // 1023 bytes would end inside the 341st character.
        TitleCase{"CutAtWholeCharacter", "1. " + Japanese(600), 245, "245 1", " " + Japanese(340), Client{kMirc755},
                  true},
        // The player's option to scroll the title in the taskbar.
        TitleCase{"ScrollingWindowTitle", "ong - Winamp *** 12. Artist - S", 245, "245 12", " Artist - Song ",
                  Client{}, false, "Artist - Song"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nowplay::e2e
