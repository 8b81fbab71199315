#include "host/reply.h"

#include "host/client_text.h"
#include "platform/platform.h"
#include "text/utf8.h"

namespace nowplay {

void ErrorReply(char* data, PlayerStatus status) {
  platform::FormatReply(data, "ERR %i", static_cast<int32_t>(status));
}

void NoAnswerReply(char* data) { ErrorReply(data, PlayerStatus::NoAnswer); }

namespace {

// A reply cut at the limit may end inside a character, which is not UTF-8.
void EndAtWholeCharacterForTheClient(char* data) {
  if (ClientText == TextForm::Utf8) EndAtWholeCharacter(data);
}

}  // namespace

void TextReply(char* data, const char* text) {
  platform::FormatReply(data, "%s", text);
  EndAtWholeCharacterForTheClient(data);
}

void NumberAndTextReply(char* data, int32_t number, const char* text) {
  platform::FormatReply(data, "%i %s", number, text);
  EndAtWholeCharacterForTheClient(data);
}

}  // namespace nowplay
