// The now-playing line's template over arbitrary bytes: a template read has
// balanced sections and fields with names that are taken, and written back
// with every %, [, ] and \ of its text escaped it reads as the same pieces;
// filled with every field empty it is never longer than the template, and
// with every field one byte long never longer than its text and a byte a
// field.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "text/line_template.h"
#include "text/tag_name.h"

namespace {

// The template that reads as `pieces`, every special character of its
// text escaped.
std::string WrittenBack(const nowplay::LineTemplate& pieces) {
  using Kind = nowplay::TemplatePiece::Kind;
  std::string text;
  for (const nowplay::TemplatePiece& piece : pieces) {
    if (piece.kind == Kind::Open || piece.kind == Kind::Close) text += piece.kind == Kind::Open ? '[' : ']';
    if (piece.kind == Kind::Field) text += '%' + piece.text + '%';
    if (piece.kind != Kind::Text) continue;
    for (const char c : piece.text) {
      if (c == '%' || c == '[' || c == ']' || c == '\\') text += '\\';
      text += c;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using nowplay::TemplatePiece;
  using nowplay::fuzz::Require;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const std::optional<nowplay::LineTemplate> pieces = nowplay::ReadLineTemplate(text);
  if (!pieces) return 0;
  int depth = 0;
  size_t textBytes = 0, fields = 0;
  nowplay::FieldValues empty, valued;
  for (const TemplatePiece& piece : *pieces) {
    depth += piece.kind == TemplatePiece::Kind::Open ? 1 : piece.kind == TemplatePiece::Kind::Close ? -1 : 0;
    Require(depth >= 0);
    if (piece.kind == TemplatePiece::Kind::Text) textBytes += piece.text.size();
    if (piece.kind != TemplatePiece::Kind::Field) continue;
    Require(nowplay::IsTagName(piece.text));
    ++fields;
    empty.emplace_back(piece.text, "");
    valued.emplace_back(piece.text, "v");
  }
  Require(depth == 0);
  Require(nowplay::ReadLineTemplate(WrittenBack(*pieces)) == pieces);
  Require(nowplay::FillLineTemplate(*pieces, empty).size() <= text.size());
  Require(nowplay::FillLineTemplate(*pieces, valued).size() <= textBytes + fields);
  return 0;
}
