// The now-playing line's template over arbitrary bytes: a template read has
// balanced sections and fields with names that are taken; filled with every
// field empty it is never longer than the template, and with every field
// one byte long never longer than its text and a byte a field.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "text/line_template.h"
#include "text/tag_name.h"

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
  Require(nowplay::FillLineTemplate(*pieces, empty).size() <= text.size());
  Require(nowplay::FillLineTemplate(*pieces, valued).size() <= textBytes + fields);
  return 0;
}
