// FILEINFO and DISPNAME: what is cut out of the player's window title, and
// how the title is asked for.
#include <gtest/gtest.h>

#include <string>

#include "fake/fake_platform.h"
#include "host/call_frame.h"
#include "info/title_queries.h"

namespace nowplay::fake {
namespace {

struct TitleCase {
  std::string title;
  std::string entryNumber;
  std::string displayName;
};

TEST(TitleCutting, EntryNumberAndDisplayName) {
  const TitleCase cases[] = {
      {"12. Artist - Song - Winamp", "12", " Artist - Song "},
      {"7. Song - Winamp", "7", " Song "},
      {"5. Alpha - Beta - Gamma - Winamp", "5", " Alpha - Beta - Gamma "},
      {"1. Song - Winamp -", "1", " Song "},
      {"1. a--b", "1", " a-"},
      {"4. Song - Live. 99 - Winamp", "4", " Song - Live. 99 "},
      {"3. R.E.M. - Losing My Religion - Winamp", "3", " R.E.M. - Losing My Religion "},
      {"1. ...Baby One More Time - Winamp", "1", " ...Baby One More Time "},
      {"..9..x - y", "9", "x "},
      {"Winamp 2.91", "Winamp 2", "91"},
      // Titles without the expected shape.
      {"Song - Winamp", "Song - Winamp", ""},
      {"", "", ""},
      {"...", "", ""},
      {"1...", "1", ""},
      {"3. Song feat. X - Winamp", "3", " Song feat. X "},
      {"1. Song -", "1", " Song "},
      {"1. Song", "1", " Song"},
      {"1.-Song-", "1", "-Song"},
      {"1.-Song--", "1", "-Song"},
      {"1.---", "1", ""},
      {"\xE9. \x80\xFF - W", "\xE9", " \x80\xFF "},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.title);
    std::string forNumber = c.title;
    EXPECT_EQ(CutEntryNumber(forNumber.data()), c.entryNumber);
    std::string forName = c.title;
    EXPECT_EQ(CutDisplayName(forName.data()), c.displayName);
  }
}

class TitleQueries : public FakePlatformTest {
 protected:
  void SetUp() override {
    FakePlatformTest::SetUp();
    PlayerPlaying();
  }
};

TEST_F(TitleQueries, LengthIsAskedBeforeTheTitleIsRead) {
  for (const int32_t length : {245, -1}) {
    fake.calls.clear();
    fake.answers[kQueryOutputTime] = length;
    fake.title = "12. Artist - Song - Winamp";
    EXPECT_EQ(Call(FILEINFO), std::to_string(length) + " 12");
    EXPECT_EQ(Calls(fake.calls.begin() + 3, fake.calls.end()),
              (Calls{kQueryOutputTime, kQueryListPosition, QueryEntryTitleWide(0), kReadTitle, "Format %i %s"}));
  }
}

TEST_F(TitleQueries, TitleIsCutToTheBuffer) {
  // The code page's title is read for clients before mIRC 7 only, whose
  // room for a reply is 900 bytes.
  const std::string longest = "1." + std::string(1020, 'a') + "Z";  // 1023 characters
  fake.title = longest;
  EXPECT_EQ(Call(DISPNAME), longest.substr(2, 899));
  fake.title = longest + "beyond";
  EXPECT_EQ(Call(DISPNAME), longest.substr(2, 899));
  // A window that fills the whole buffer and leaves out the NUL.
  fake.title = "1.";
  fake.titleWithoutNul = true;
  EXPECT_EQ(Call(FILEINFO), "0 1");
  EXPECT_EQ(Call(DISPNAME).size(), 899u);
}

// On a UTF-8 client the title is read in UTF-16, and a reply cut at 1023
// bytes ends at the last whole character: a 2-, 3- or 4-byte one at the edge.
TEST_F(TitleQueries, Utf8ClientGetsEveryCharacterAndNoHalfOne) {
  const std::u16string cjk340(340, u'\u65E5');
  std::string utf8Cjk340;
  for (size_t i = 0; i < cjk340.size(); ++i) utf8Cjk340 += "\xE6\x97\xA5";
  const struct {
    std::u16string title;
    Procedure procedure;
    std::string reply;
  } cases[] = {
      {u"1. Caf\u00E9 \u65E5\U0001F600 - Winamp", DISPNAME, " Caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80 "},
      {u"1." + cjk340 + u"aa\u00E9", DISPNAME, utf8Cjk340 + "aa"},
      {u"1." + cjk340 + u"a\u65E5", DISPNAME, utf8Cjk340 + "a"},
      {u"1." + cjk340 + u"\U0001F600", DISPNAME, utf8Cjk340},
      {cjk340 + u"\u65E5.", FILEINFO, "0 " + utf8Cjk340},
      // Every unit of the longest title takes three bytes.
      {u"1." + std::u16string(1021, u'\u65E5'), DISPNAME, utf8Cjk340 + "\xE6\x97\xA5"},
  };
  UseClient(TextForm::Utf8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.substr(0, 20));
    fake.calls.clear();
    fake.wideTitle = c.title;
    EXPECT_EQ(Call(c.procedure), c.reply);
    EXPECT_EQ(fake.calls[fake.calls.size() - 2], kReadWideTitle);
  }
}

// A window that closes between the status check and the title read: the
// message fails, and the player cannot be asked, rather than having an
// empty title.
TEST_F(TitleQueries, UnreadableTitleIsNoAnswer) {
  fake.titleUnreadable = true;
  fake.answers[kQueryOutputTime] = 245;
  EXPECT_EQ(Call(FILEINFO), "ERR 2");
  EXPECT_EQ(Call(DISPNAME), "ERR 2");
}

}  // namespace
}  // namespace nowplay::fake
