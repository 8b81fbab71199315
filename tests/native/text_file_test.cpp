// Reading the playlist as a text-mode stream does, whatever size the reads
// come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "playlist/text_file.h"

namespace nowplay::fake {
namespace {

class TextFileTest : public FakePlatformTest {
 protected:
  // Every line of `bytes`, read with lines of at most `capacity - 1` characters.
  std::vector<std::string> ReadAll(const std::string& bytes, size_t capacity = 100) {
    fake.files["p"] = bytes;
    platform::File file = platform::OpenForReading("p");
    TextFile text(file);
    std::vector<std::string> lines;
    std::string line(capacity, '\0');
    for (size_t length = 0; text.ReadLine(line.data(), capacity, &length);) lines.push_back(line.substr(0, length));
    failed = text.Failed();
    platform::CloseFile(file);
    return lines;
  }
  bool failed = false;
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, TranslatesAsTextModeInEveryChunkSize) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a\n", "b\n"}},
      {"a\rb\r\r\n", {"a\rb\r\n"}},  // a CR without LF stays
      {"a\r", {"a\r"}},
      {"\r\n\n", {"\n", "\n"}},
      {"a\nb", {"a\n", "b"}},
      {"a\n\x1A" "b\n", {"a\n"}},  // 0x1A ends the file
      {"a\r\x1A\n", {"a\r"}},
      {"", {}},
      {"\xFF\x80\n", {"\xFF\x80\n"}},
  };
  for (const size_t chunk : {1, 2, 3, 4096}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "chunk " << chunk << ": " << testing::PrintToString(c.bytes));
      fake.chunkSize = chunk;
      EXPECT_EQ(ReadAll(c.bytes), c.lines);
      EXPECT_FALSE(failed);
    }
  }
}

TEST_F(TextFileTest, LongLinesComeInPieces) {
  EXPECT_EQ(ReadAll("abcdef\r\n", 4), (Lines{"abc", "def", "\n"}));
}

TEST_F(TextFileTest, AFailedReadEndsTheReading) {
  fake.failAfter = 3;
  EXPECT_EQ(ReadAll("a\nbc\nd\n"), Lines{"a\n"});  // "b" arrived, but its read never finished
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace nowplay::fake
