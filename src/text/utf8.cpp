#include "text/utf8.h"

#include <cstring>

namespace nowplay {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character that `lead` begins has; 1 for anything that
// begins none.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void EndAtWholeCharacter(char* text) {
  const size_t length = std::strlen(text);
  size_t lead = length;
  // A character has at most three continuation bytes after its lead.
  while (lead > 0 && length - lead < 3 && IsContinuation(static_cast<unsigned char>(text[lead - 1]))) --lead;
  if (lead == 0) return;
  --lead;
  if (length - lead < CharacterLength(static_cast<unsigned char>(text[lead]))) text[lead] = '\0';
}

}  // namespace nowplay
