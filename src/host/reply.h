// Replies written into the client's data buffer. All of them go through the
// platform's bounded formatter, so none is longer than 1023 bytes; on a
// UTF-8 client, one cut there ends at the last whole character.
#pragma once

#include "player/check_player.h"

namespace nowplay {

// "ERR %i" with the status number: why the player could not be used.
void ErrorReply(char* data, PlayerStatus status);

// "ERR 2" for a player that did not answer in time.
void NoAnswerReply(char* data);

// "%s": a text result, cut to what fits the reply.
void TextReply(char* data, const char* text);

// "%i %s": a number, a space and a text.
void NumberAndTextReply(char* data, int32_t number, const char* text);

}  // namespace nowplay
