/*
 * Serves lines from 4096-byte chunks of the file. NextRawByte refills the chunk and stops for good
 * at the end, at a failure or at the 0x1A mark. NextChar folds CR LF through a one-byte push-back,
 * and ReadLine builds lines from those characters.
 */
#include "playlist/text_file.h"

#include <cstring>

namespace nowplay {

int TextFile::NextRawByte() {
  // The held-back byte is returned before the ended check, so a byte read just before the end is
  // not lost.
  if (pushedBack_ != kEnd) {
    const int c = pushedBack_;
    pushedBack_ = kEnd;
    return c;
  }
  if (ended_ || failed_) return kEnd;
  if (position_ == size_) {
    position_ = size_ = 0;
    if (!platform::ReadBytes(file_, chunk_, sizeof chunk_, &size_)) failed_ = true;
    // Reading zero bytes means the file has ended. After a failure, later calls return kEnd
    // without reading again.
    if (failed_ || size_ == 0) {
      ended_ = true;
      return kEnd;
    }
  }
  const char c = chunk_[position_++];
  if (c == kEndOfFileMark) {
    ended_ = true;
    return kEnd;
  }
  return static_cast<unsigned char>(c);
}

int TextFile::NextChar() {
  const int c = NextRawByte();
  if (c != '\r') return c;
  const int next = NextRawByte();
  if (next == '\n') return '\n';
  pushedBack_ = next;
  return '\r';
}

bool TextFile::ReadLine(char* buffer, size_t capacity, size_t* length) {
  size_t n = 0;
  while (n + 1 < capacity) {
    const int c = NextChar();
    if (c == kEnd) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Only the first ReadLine call strips the mark, and only when all three of its bytes were read
  // into the buffer.
  if (!pastFirstLine_ && n >= 3 && std::memcmp(buffer, kByteOrderMark, 3) == 0) {
    n -= 3;
    std::memmove(buffer, buffer + 3, n);
  }
  pastFirstLine_ = true;
  // A line read in full before a failure is still refused, because failed_ is checked here.
  if (n == 0 || failed_) return false;
  buffer[n] = '\0';
  *length = n;
  return true;
}

void TextFile::SkipRestOfLine() {
  for (int c = NextChar(); c != kEnd && c != '\n'; c = NextChar()) {
  }
}

}  // namespace nowplay
