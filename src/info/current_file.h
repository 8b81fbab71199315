// The file path of the playlist entry being played, read back from the
// playlist file that the player writes on request.
#pragma once

#include <cstdint>
#include <string>

#include "info/text_file.h"

namespace nowplay {

// One read takes at most this many characters less one; a longer line is
// still one entry, kept as its first piece.
constexpr size_t kLineCapacity = 2096;

// The line (with its LF, if it had one) of the entry with the 0-based
// `index`, counting every line that does not begin with '#'. Empty when the
// index is negative or the file ends, or a read fails, before that entry.
std::string FindEntry(TextFile& file, int32_t index);

// Has the player rewrite its playlist file and yields the current entry's
// line, or empty when there is no playlist file to read or no such entry.
std::string ReadCurrentEntry();

}  // namespace nowplay
