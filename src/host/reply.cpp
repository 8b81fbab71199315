/*
 * Writes each reply into the client's buffer through the bounded formatter at ClientReplyCapacity.
 * A text reply cut there is then trimmed so that it does not end inside a character of the
 * client's text.
 */
#include "host/reply.h"

#include <algorithm>
#include <cstring>

#include "host/client_text.h"
#include "platform/platform.h"
#include "text/utf8.h"

namespace nowplay {

void ErrorReply(char* data, PlayerStatus status) {
  platform::FormatReply(data, ClientReplyCapacity, "ERR %i", ErrorNumber(status));
}

void NoAnswerReply(char* data) { ErrorReply(data, PlayerStatus::NoAnswer); }

bool ArgumentNotTakenReply(char* data) {
  constexpr int32_t kArgumentNotTaken = 4;
  platform::FormatReply(data, ClientReplyCapacity, "ERR %i", kArgumentNotTaken);
  return true;
}

namespace {

// Drops a last byte that begins a character of two in the code page.
void EndAtWholeCodePageCharacter(char* text) {
  // Steps past the partner of each lead byte, so the only byte dropped is a lead byte with no
  // partner directly before the NUL.
  for (char* c = text; *c != '\0'; ++c) {
    if (!platform::IsLeadByte(*c)) continue;
    if (c[1] == '\0') *c = '\0';
    else ++c;
  }
}

// A reply cut at the limit may end inside a character: UTF-8's, or a
// double-byte code page's.
void EndAtWholeCharacterForTheClient(char* data) {
  if (ClientText == TextForm::Utf8) return EndAtWholeCharacter(data);
  // Only a reply of exactly capacity minus one bytes can have been cut; a shorter one is whole.
  if (std::strlen(data) == ClientReplyCapacity - 1) EndAtWholeCodePageCharacter(data);
}

}  // namespace

void TextReply(char* data, const char* text) {
  platform::FormatReply(data, ClientReplyCapacity, "%s", text);
  EndAtWholeCharacterForTheClient(data);
}

bool TextReplyIfAnswered(char* data, const std::optional<std::string>& text) {
  if (text) TextReply(data, text->c_str());
  // Yields whether the player answered, so an empty text still counts as an answer.
  return text.has_value();
}

void NumberAndTextReply(char* data, int32_t number, const char* text) {
  platform::FormatReply(data, ClientReplyCapacity, "%i %s", number, text);
  EndAtWholeCharacterForTheClient(data);
}

void NumbersReply(char* data, const std::vector<int32_t>& numbers) {
  static constexpr const char* kFormats[] = {"%i", "%i %i", "%i %i %i"};
  int32_t n[3] = {};
  std::copy_n(numbers.begin(), std::min<size_t>(numbers.size(), 3), n);
  // The format is picked by count: two numbers {5, 12} select "%i %i" and give "5 12". The zeroed
  // third argument is passed but not printed.
  platform::FormatReply(data, ClientReplyCapacity, kFormats[numbers.size() - 1], n[0], n[1], n[2]);
}

}  // namespace nowplay
