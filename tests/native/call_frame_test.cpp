// The two notifications: the library never asks to stay loaded, and always
// agrees to go.
#include <gtest/gtest.h>

#include "host/call_frame.h"
#include "host/client_text.h"
#include "host/reply.h"
#include "fake/fake_platform.h"

namespace nowplay {
namespace {

using fake::UseClient;

// The client's version (major in the low word) tells its text and its
// buffer: UTF-8 and room for 1,024 bytes from mIRC 7 on, the code page and
// 900 before.
TEST(LoadDll, ClearsOnlyKeepLoadedAndLearnsTheClientsText) {
  const struct {
    uint32_t hostVersion;
    TextForm text;
    uint32_t room;
  } cases[] = {
      {0x00230006, TextForm::CodePage, 900},  // 6.35
      {0x00000007, TextForm::Utf8, 1024},     // 7.0
      {0x00370007, TextForm::Utf8, 1024},     // 7.55
      {0x00070000, TextForm::CodePage, 900},  // major 0
      {0x12345678, TextForm::Utf8, 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.hostVersion);
    int hostWindow = 0;
    LoadInfo info{c.hostVersion, &hostWindow, 1};
    LoadDll(&info);
    EXPECT_EQ(info.hostVersion, c.hostVersion);
    EXPECT_EQ(info.hostWindow, &hostWindow);
    EXPECT_EQ(info.keepLoaded, 0);
    EXPECT_EQ(ClientText, c.text);
    EXPECT_EQ(ClientReplyCapacity, c.room);
  }
  UseClient(TextForm::CodePage);
}

// A UTF-8 reply cut at its 1023rd byte keeps a character that ends there
// and drops one cut short, whatever its length. The three-byte one is Thai
// (U+0E01), whose lead byte 0xE0 is the lowest of three-byte characters.
TEST(Reply, CutAtAWholeCharacter) {
  UseClient(TextForm::Utf8);
  for (const std::string character : {"\xC3\xA9", "\xE0\xB8\x81", "\xF0\x9F\x98\x80"}) {
    for (size_t cutAfter = 1; cutAfter <= character.size(); ++cutAfter) {
      SCOPED_TRACE(testing::Message() << character.size() << "-byte character cut after " << cutAfter);
      const std::string before(1023 - cutAfter, 'a');
      char data[1024];
      TextReply(data, (before + character + "b").c_str());
      EXPECT_EQ(data, cutAfter == character.size() ? before + character : before);
    }
  }
  UseClient(TextForm::CodePage);
}

// Before mIRC 7 the reply is the code page's, cut at its 899th byte: a
// character of two that the cut would halve is dropped whole.
TEST(Reply, CutAtAWholeDoubleByteCharacter) {
  const std::string before(898, 'a');
  for (const bool doubleByte : {true, false}) {
    fake::Fake().doubleByteCodePage = doubleByte;
    char data[900];
    TextReply(data, (before + "\x82\xA0").c_str());
    EXPECT_EQ(data, doubleByte ? before : before + "\x82");
  }
  fake::Fake().doubleByteCodePage = false;
}

TEST(UnloadDll, AgreesWhateverTheReason) {
  EXPECT_EQ(UnloadDll(0), 1);
  EXPECT_EQ(UnloadDll(1), 1);
}

}  // namespace
}  // namespace nowplay
