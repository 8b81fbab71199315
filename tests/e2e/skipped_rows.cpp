// Rows that cannot run in this tree report themselves skipped rather than
// go missing, so that both trees list the same tests. NOWPLAY_ROWS_SKIPPED
// holds GoogleTest name patterns (`*` for any text, `:` between patterns),
// NOWPLAY_ROWS_SKIPPED_WHY the reason shown; tests/e2e/CMakeLists.txt sets
// both. Linked into every test program as an object, so that it is there
// whether or not the program uses anything else of this file.
#include <cstdlib>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace nowplay::e2e {
namespace {

bool Matches(const char* pattern, const char* end, const char* name) {
  if (pattern == end) return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, end, name) || (*name != '\0' && Matches(pattern, end, name + 1));
  return *name == *pattern && Matches(pattern + 1, end, name + 1);
}

bool AnyMatches(const std::string& patterns, const std::string& name) {
  for (size_t start = 0; start <= patterns.size();) {
    size_t end = patterns.find(':', start);
    if (end == std::string::npos) end = patterns.size();
    if (end > start && Matches(&patterns[start], &patterns[0] + end, name.c_str())) return true;
    start = end + 1;
  }
  return false;
}

// A skip recorded as the test starts: GoogleTest then runs neither its
// SetUp nor its body.
class SkippedRows : public testing::EmptyTestEventListener {
 public:
  SkippedRows(std::string patterns, std::string why) : patterns_(std::move(patterns)), why_(std::move(why)) {}
  void OnTestStart(const testing::TestInfo& test) override {
    if (AnyMatches(patterns_, std::string(test.test_suite_name()) + "." + test.name())) GTEST_SKIP() << why_;
  }

 private:
  std::string patterns_;
  std::string why_;
};

[[maybe_unused]] const bool kRegistered = [] {
  const char* patterns = std::getenv("NOWPLAY_ROWS_SKIPPED");
  if (patterns == nullptr || *patterns == '\0') return false;
  const char* why = std::getenv("NOWPLAY_ROWS_SKIPPED_WHY");
  testing::UnitTest::GetInstance()->listeners().Append(new SkippedRows(patterns, why != nullptr ? why : ""));
  return true;
}();

}  // namespace
}  // namespace nowplay::e2e
