// TRACKPLAY's entry number: how a person's text becomes a double, and how
// that becomes the 0-based index sent to the player.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "commands/entry_number.h"

namespace nowplay {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Just beyond the halfway point between 3 and the double below it, so that
// only a conversion that looks at all digits gets the rounding right.
const std::string kHalfwayBelowThree = "2.9999999999999997779553950749686919152736663818359375";

struct NumberCase {
  std::string text;
  double expected;
};

TEST(ReadLeadingNumber, FollowsTheRules) {
  const NumberCase cases[] = {
      {"", 0}, {" \t\n\v\f\r7", 7}, {"+3", 3}, {"-4", -4}, {"- 4", 0}, {"+-4", 0},
      {"5.", 5}, {".5", 0.5}, {".", 0}, {"+", 0}, {"-", 0}, {"-.", 0},
      {"1e3", 1000}, {"1E3", 1000}, {"1d3", 1000}, {"1D-3", 0.001}, {".5e1", 5}, {"5e+1", 50},
      {"5e", 5}, {"5e+", 5}, {"5e-x", 5}, {"5d", 5}, {"1.5e1.5", 15},
      {"5abc", 5}, {"5-3", 5}, {"3,7", 3}, {"0x10", 0}, {"inf", 0}, {"infinity", 0}, {"nan", 0},
      {"4294967297", 4294967297.0},
      {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: the tie goes to even
      {"9007199254740995", 9007199254740996.0},
      {kHalfwayBelowThree, 3.0},  // an exact tie, to even
      {kHalfwayBelowThree + std::string(300, '0') + "1", 3.0},
      {kHalfwayBelowThree.substr(0, kHalfwayBelowThree.size() - 1) + "4" + std::string(300, '9'),
       std::nextafter(3.0, 0.0)},
      {"2." + std::string(400, '9'), 3.0},
      {"0." + std::string(400, '0') + "1e402", 10},
      {"1" + std::string(400, '0') + "e-400", 1},
      // Out of range either way, decided by where the first non-zero digit
      // stands: after leading fraction zeros, or ahead of a long mantissa.
      {"0." + std::string(400, '0') + "1", 0}, {".5e999", kInfinity},
      {"0." + std::string(400, '0') + "1e50", 0}, {"0." + std::string(400, '0') + "1e710", kInfinity},
      {"1" + std::string(400, '0') + "e-0001", kInfinity}, {"1" + std::string(399, '0') + "e-799", 0},
      {"1e999", kInfinity}, {"-1e999", -kInfinity}, {"1" + std::string(400, '0'), kInfinity},
      {"1e" + std::string(30, '9'), kInfinity}, {"1e-" + std::string(30, '9'), 0},
      {"0e" + std::string(30, '9'), 0}, {"1e-400", 0}, {"-1e-400", 0},
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {std::string("1e\0" "5", 4), 1},  // nothing past the NUL is read
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_EQ(ReadLeadingNumber(c.text.c_str()), c.expected);
  }
}

struct IndexCase {
  std::string text;
  std::optional<uint32_t> index;
};

TEST(PlaylistIndexFor, TruncatesAndKeepsTheLow32Bits) {
  const IndexCase cases[] = {
      {"3", 2}, {"1", 0}, {"2.9", 1}, {"1.5", 0}, {"  7", 6}, {"5abc", 4}, {"1e3", 999},
      {"1d3", 999}, {"+3", 2}, {".5e1", 4}, {"3,7", 2}, {"5e", 4}, {"1.0000000000000002", 0},
      {"", std::nullopt}, {"0", std::nullopt}, {"0.5", std::nullopt}, {"0.9999999999", std::nullopt},
      {"-4", std::nullopt}, {"abc", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"-1e999", std::nullopt},
      {"4294967297", 0}, {"4294967298", 1}, {"4294967296", 0xFFFFFFFFu},
      {"9223372036854774785", 0xFFFFFC00u},  // 2^63 - 1024, the largest below 2^63
      {"9223372036854775808", 0}, {"1e19", 0}, {"1e999", 0}, {"1e-400", std::nullopt},
      // Right only in double precision and round to nearest.
      {"123456789", 123456788}, {"18014398509481988", 4}, {"9007199254740994", 0},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlaylistIndexFor(c.text.c_str()), c.index);
  }
}

}  // namespace
}  // namespace nowplay
