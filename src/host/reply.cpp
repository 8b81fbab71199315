#include "host/reply.h"

#include "platform/platform.h"

namespace nowplay {

void ErrorReply(char* data, PlayerStatus status) {
  platform::FormatReply(data, "ERR %i", static_cast<int32_t>(status));
}

void NoAnswerReply(char* data) { ErrorReply(data, PlayerStatus::NoAnswer); }

void TextReply(char* data, const char* text) { platform::FormatReply(data, "%s", text); }

void NumberAndTextReply(char* data, int32_t number, const char* text) {
  platform::FormatReply(data, "%i %s", number, text);
}

}  // namespace nowplay
