// Splitting a writable text into tokens, in place.
#pragma once

namespace nowplay {

// A stateful splitter over one NUL-terminated, writable text. Each Next()
// skips delimiters at the resume point; if the text has ended it yields
// nullptr and stays at the end. Otherwise the token runs to the next
// delimiter (which is overwritten with NUL, and the resume point moves past
// it) or to the end of the text. An empty delimiter set yields the whole
// rest. Bytes compare as unsigned 8-bit values; NUL always ends the text.
class TokenScan {
 public:
  explicit TokenScan(char* text) : resume_(text) {}

  char* Next(const char* delimiters);

 private:
  char* resume_;
};

// Reverses a NUL-terminated text where it stands and yields it.
char* ReverseInPlace(char* text);

}  // namespace nowplay
