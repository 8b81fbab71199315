// Replies written into the client's data buffer. All of them go through the
// platform's bounded formatter, so none takes more than the client's room
// (ClientReplyCapacity, its NUL included); on a UTF-8 client, one cut there
// ends at the last whole character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/check_player.h"

namespace nowplay {

// "ERR %i" with the status number: why the player could not be used.
void ErrorReply(char* data, PlayerStatus status);

// "ERR 2" for a player that did not answer in time.
void NoAnswerReply(char* data);

// "ERR 4": the argument is not one the procedure takes. Yields true: the
// call has its reply.
bool ArgumentNotTakenReply(char* data);

// "%s": a text result, cut to what fits the reply.
void TextReply(char* data, const char* text);

// TextReply for a text that the player may have left unanswered
// (nothing): writes it where there is one, and yields whether there is, as
// a procedure's work does.
bool TextReplyIfAnswered(char* data, const std::optional<std::string>& text);

// "%i %s": a number, a space and a text.
void NumberAndTextReply(char* data, int32_t number, const char* text);

// "%i", "%i %i" or "%i %i %i": one to three numbers, a space between them.
void NumbersReply(char* data, const std::vector<int32_t>& numbers);

}  // namespace nowplay
