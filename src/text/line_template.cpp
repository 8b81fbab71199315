/*
 * Parses a template in one left-to-right pass, then fills it using a stack of open sections.
 * Parsing refuses unbalanced brackets, so filling can rely on every Close having an Open before it
 * and on the stack never emptying.
 */
#include "text/line_template.h"

#include <algorithm>

#include "text/tag_name.h"

namespace nowplay {

std::optional<LineTemplate> ReadLineTemplate(std::string_view text) {
  if (text.empty()) return std::nullopt;
  LineTemplate pieces;
  const auto add = [&pieces](TemplatePiece::Kind kind, std::string_view piece) {
    // Only text pieces merge. Two fields or two brackets side by side stay separate pieces.
    if (kind == TemplatePiece::Kind::Text && !pieces.empty() && pieces.back().kind == kind) {
      pieces.back().text += piece;
    } else {
      pieces.push_back({kind, std::string(piece)});
    }
  };
  int depth = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    // Each escape yields its second character. A backslash before any other character is not an
    // escape and falls through to plain text.
    const bool escaped = (c == '\\' && (next == '%' || next == '[' || next == ']' || next == '\\')) ||
                         (c == '%' && next == '%');
    if (escaped) {
      add(TemplatePiece::Kind::Text, text.substr(at + 1, 1));
      at += 2;
    } else if (c == '%') {
      // A field runs to the next '%'. For example "%a%b%" reads field a, then text b, then a lone
      // '%' with no closing one, so the whole template fails.
      const size_t end = text.find('%', at + 1);
      if (end == std::string_view::npos || !IsTagName(text.substr(at + 1, end - at - 1))) return std::nullopt;
      add(TemplatePiece::Kind::Field, text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else if (c == '[' || c == ']') {
      if (c == ']' && depth == 0) return std::nullopt;
      depth += c == '[' ? 1 : -1;
      add(c == '[' ? TemplatePiece::Kind::Open : TemplatePiece::Kind::Close, {});
      ++at;
    } else {
      add(TemplatePiece::Kind::Text, text.substr(at, 1));
      ++at;
    }
  }
  if (depth != 0) return std::nullopt;
  return pieces;
}

std::string FillLineTemplate(const LineTemplate& pieces, const FieldValues& values) {
  // The line, then each section open at this point: its text so far, and
  // whether a field in it has a value.
  struct Part {
    std::string text;
    bool valued = false;
  };
  std::vector<Part> open(1);
  for (const TemplatePiece& piece : pieces) {
    switch (piece.kind) {
      case TemplatePiece::Kind::Text:
        open.back().text += piece.text;
        break;
      case TemplatePiece::Kind::Field: {
        const auto found = std::find_if(values.begin(), values.end(),
                                        [&piece](const auto& value) { return value.first == piece.text; });
        // The first pair with the field's name wins. An empty value counts the same as a missing
        // one.
        const bool valued = found != values.end() && !found->second.empty();
        if (valued) open.back().text += found->second;
        open.back().valued = open.back().valued || valued;
        break;
      }
      case TemplatePiece::Kind::Open:
        open.emplace_back();
        break;
      case TemplatePiece::Kind::Close: {
        // A valued section passes both its text and its flag up to the part around it. For example
        // "[a[%x%]]" with x valued gives "a" followed by x's value.
        const Part section = std::move(open.back());
        open.pop_back();
        if (section.valued) {
          open.back().text += section.text;
          open.back().valued = true;
        }
        break;
      }
    }
  }
  // With brackets balanced, only the line's own part is left here.
  return open.front().text;
}

}  // namespace nowplay
