/*
 * Splits a writable C string in place, like strtok but with the resume point kept in the object.
 * Also reverses strings in place, so that a forward search finds what was the last occurrence.
 */
#include "text/token_scan.h"

namespace nowplay {
namespace {

bool IsDelimiter(unsigned char c, const char* delimiters) {
  for (const char* d = delimiters; *d != '\0'; ++d) {
    if (static_cast<unsigned char>(*d) == c) return true;
  }
  return false;
}

}  // namespace

char* TokenScan::Next(const char* delimiters) {
  char* p = resume_;
  while (*p != '\0' && IsDelimiter(static_cast<unsigned char>(*p), delimiters)) ++p;
  if (*p == '\0') {
    resume_ = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && !IsDelimiter(static_cast<unsigned char>(*p), delimiters)) ++p;
  // Overwriting the delimiter ends the token. Stepping past it keeps the next call from taking
  // that NUL as the text's end.
  if (*p != '\0') *p++ = '\0';
  resume_ = p;
  return token;
}

char* ReverseInPlace(char* text) {
  char* end = text;
  while (*end != '\0') ++end;
  for (char* begin = text; begin < end;) {
    --end;
    const char c = *begin;
    *begin++ = *end;
    *end = c;
  }
  return text;
}

}  // namespace nowplay
