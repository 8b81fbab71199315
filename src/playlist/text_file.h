// Reading a file line by line as a text-mode stream does: a CR LF pair
// reads as one LF (also when the pair straddles two reads), a CR without LF
// stays, and a byte 0x1A ends the file. A UTF-8 byte-order mark at the start
// of the file is not part of its first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace nowplay {

// `line` as ReadLine gives it, without the LF that ended it, if any.
inline std::string_view WithoutLineFeed(std::string_view line) {
  return !line.empty() && line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
}

class TextFile {
 public:
  explicit TextFile(platform::File file) : file_(file) {}

  // Reads up to and including the next LF, at most capacity - 1 characters,
  // and NUL-terminates them; `*length` tells how many. False, with nothing
  // usable in the buffer, when the file ends before any character is read or
  // a read fails.
  bool ReadLine(char* buffer, size_t capacity, size_t* length);

  // Discards characters up to and including the next LF.
  void SkipRestOfLine();

  // Set once a read has failed; it stays set.
  bool Failed() const { return failed_; }

 private:
  static constexpr int kEnd = -1;
  static constexpr char kEndOfFileMark = 0x1A;
  static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

  int NextChar();     // after the CR LF translation, or kEnd
  int NextRawByte();  // or kEnd at the end, the 0x1A mark or a failure

  platform::File file_;
  char chunk_[4096];
  uint32_t position_ = 0;
  uint32_t size_ = 0;
  int pushedBack_ = kEnd;
  bool ended_ = false;
  bool pastFirstLine_ = false;
  bool failed_ = false;
};

}  // namespace nowplay
