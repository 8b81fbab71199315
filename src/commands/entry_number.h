// TRACKPLAY's argument: a 1-based playlist entry number written by a person.
#pragma once

#include <cstdint>
#include <optional>

namespace nowplay {

// The number at the start of `text`, read as a double: optional white space,
// sign, decimal mantissa ('5.' and '.5' count), optional exponent with 'e',
// 'E', 'd' or 'D'. '.' is the decimal point in every locale; there is no
// hexadecimal form and no infinity or not-a-number word. Reading stops at
// the first character that does not fit; text that does not begin with a
// number gives 0. Too large gives +-infinity, too small a non-zero gives 0.
// Nothing past the terminating NUL is read.
double ReadLeadingNumber(const char* text);

// The 0-based index sent with SetPlaylistPos for the entry number `text`,
// or nothing when the number is below 1 (then play just starts). The index
// is the low 32 bits of (number - 1) truncated toward zero to a signed
// 64-bit integer; values out of that range give the pattern with only the
// sign bit set, so index 0.
std::optional<uint32_t> PlaylistIndexFor(const char* text);

}  // namespace nowplay
