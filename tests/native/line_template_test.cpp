// The now-playing line's template: what it reads as, and what it fills to
// with `x` valued and `y` empty.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/line_template.h"

namespace nowplay {
namespace {

TEST(LineTemplate, ReadsAndFills) {
  using K = TemplatePiece::Kind;
  // Each case pairs a template with the pieces ReadLineTemplate must give and the text they fill
  // to with x as "1" and y empty. In "[(%y%[, %x%])]" the outer bracket stays although y is empty,
  // since x inside it has a value, while "a[ (%y%)][b]" drops both brackets.
  const struct {
    std::string text;
    std::optional<LineTemplate> pieces;  // nothing: ERR 4
    // Left empty for templates that fail to read, matching the empty text the loop fills in for
    // them.
    std::string filled = "";
  } cases[] = {
      {"np: %x%!", LineTemplate{{K::Text, "np: "}, {K::Field, "x"}, {K::Text, "!"}}, "np: 1!"},
      {"100%% \\[a\\] \\\\ C:\\Music\\", LineTemplate{{K::Text, "100% [a] \\ C:\\Music\\"}}, "100% [a] \\ C:\\Music\\"},
      {"[%x% - [%y%]]", LineTemplate{{K::Open, ""}, {K::Field, "x"}, {K::Text, " - "}, {K::Open, ""}, {K::Field, "y"},
                                     {K::Close, ""}, {K::Close, ""}},
       "1 - "},
      {"[[%y%/]%x%]", LineTemplate{{K::Open, ""}, {K::Open, ""}, {K::Field, "y"}, {K::Text, "/"}, {K::Close, ""},
                                   {K::Field, "x"}, {K::Close, ""}},
       "1"},
      {"[(%y%[, %x%])]", LineTemplate{{K::Open, ""}, {K::Text, "("}, {K::Field, "y"}, {K::Open, ""}, {K::Text, ", "},
                                      {K::Field, "x"}, {K::Close, ""}, {K::Text, ")"}, {K::Close, ""}},
       "(, 1)"},
      {"a[ (%y%)][b]", LineTemplate{{K::Text, "a"}, {K::Open, ""}, {K::Text, " ("}, {K::Field, "y"}, {K::Text, ")"},
                                    {K::Close, ""}, {K::Open, ""}, {K::Text, "b"}, {K::Close, ""}},
       "a"},
      {"50%", std::nullopt},
      {"%bad-name%", std::nullopt},
      {"[%x%", std::nullopt},
      {"%x%]", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the failing template in the failure message.
    SCOPED_TRACE(c.text);
    const std::optional<LineTemplate> pieces = ReadLineTemplate(c.text);
    // ASSERT stops the test at the first template read wrongly, before its pieces are filled.
    ASSERT_EQ(pieces, c.pieces);
    EXPECT_EQ(pieces ? FillLineTemplate(*pieces, {{"x", "1"}, {"y", ""}}) : "", c.filled);
  }
}

}  // namespace
}  // namespace nowplay
