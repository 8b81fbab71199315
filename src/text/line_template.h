// The template of a now-playing line, as a script writes it:
//
//   %name%     a field, 1 to 31 of A-Z, a-z, 0-9 and '_'
//   [ ... ]    a section, kept only where a field inside it (at any depth)
//              has a value; sections nest, and may open or close back to
//              back ("[[" opens two)
//   \% \[ \] \\  stand for %, [, ] and \; %% for % too
//
// Anything else is text, copied as it is, a backslash before any other
// character too (C:\Music stays as written). Reading and filling are pure:
// what a field's value is, and how it is asked, is the caller's matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nowplay {

struct TemplatePiece {
  enum class Kind { Text, Field, Open, Close };
  Kind kind;
  std::string text;  // the text, or the field's name
  bool operator==(const TemplatePiece& other) const { return kind == other.kind && text == other.text; }
};
using LineTemplate = std::vector<TemplatePiece>;

// Each field's name and value.
using FieldValues = std::vector<std::pair<std::string, std::string>>;

// The template's pieces, neighbouring text joined into one. Nothing for a
// '%' that opens no field (a lone one, or a name not taken), a section left
// open, a ']' that closes none, or an empty template.
std::optional<LineTemplate> ReadLineTemplate(std::string_view text);

// The template (as ReadLineTemplate gives it) with each field's value from
// `values` (a field without one is empty) and the sections that have none
// dropped.
std::string FillLineTemplate(const LineTemplate& pieces, const FieldValues& values);

}  // namespace nowplay
