// UTF-8 as bytes: what the cutting of a reply must know of it.
#pragma once

namespace nowplay {

// Ends `text` (NUL-terminated) before its last character when that is a
// multi-byte UTF-8 character of which only the first bytes are there, as
// after a cut at a byte limit. Any other text stays as it is.
void EndAtWholeCharacter(char* text);

}  // namespace nowplay
