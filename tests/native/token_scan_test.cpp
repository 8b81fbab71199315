// The in-place splitter and reversal that the title and path cutting build on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/token_scan.h"

namespace nowplay {
namespace {

// One request: its delimiter set and the token it must yield (none: nullopt).
struct Request {
  const char* delimiters;
  std::optional<std::string> token;
};

struct ScanCase {
  const char* name;
  std::string text;
  std::vector<Request> requests;
};

TEST(TokenScan, YieldsTokensAndStaysAtTheEnd) {
  const auto none = std::nullopt;
  // Each case drives one scanner through its requests in order; for "..a..b..", "." skips the
  // leading dots and yields "a", and the empty set then yields ".b..", so only one dot after "a"
  // was used up.
  const ScanCase cases[] = {
      {"empty text", "", {{".", none}, {"", none}}},
      {"only delimiters", "...", {{".", none}, {"", none}, {".", none}}},
      {"token at the end", "a.b", {{".", "a"}, {".", "b"}, {".", none}, {"", none}}},
      {"delimiter at the end", "a.", {{".", "a"}, {"", none}}},
      {"leading delimiters skipped", "..a..b..", {{".", "a"}, {"", ".b.."}, {"", none}}},
      {"empty set yields the rest", "a.b", {{"", "a.b"}, {"", none}}},
      {"set changes between requests", "1. x - y", {{".", "1"}, {"-", " x "}, {"", " y"}}},
      {"several delimiters", "a \tb", {{" \t", "a"}, {" \t", "b"}}},
      {"8-bit delimiters", "a\xFF" "b\x80", {{"\xFF", "a"}, {"\x80", "b"}, {"\x80", none}}},
      {"8-bit text", "\x80\xFF.\xFE", {{".", "\x80\xFF"}, {"\x7F", "\xFE"}}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Scanning works in place, so it runs on a copy and each case starts from its unchanged text.
    std::string text = c.text;
    TokenScan scan(text.data());
    for (const Request& request : c.requests) {
      const char* token = scan.Next(request.delimiters);
      // A null token becomes nullopt so it compares with an expected none.
      EXPECT_EQ(token != nullptr ? std::optional<std::string>(token) : std::nullopt, request.token);
    }
  }
}

TEST(ReverseInPlace, ReversesWhereTheTextStands) {
  // The 8-bit case checks that bytes above 0x7F move as whole bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"\x80x\xFF", "\xFFx\x80"}};
  for (const auto& [text, reversed] : cases) {
    std::string buffer = text;
    // The result must point at the buffer's own start, not at new storage.
    EXPECT_EQ(ReverseInPlace(buffer.data()), buffer.data());
    EXPECT_EQ(buffer, reversed);
  }
}

}  // namespace
}  // namespace nowplay
