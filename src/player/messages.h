// What the library says to the player's main window, and how to find it.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "player/player_call.h"

namespace nowplay {

constexpr const char* kPlayerWindowClass = "Winamp v1.x";

constexpr uint32_t kUserMessage = 0x400;    // WM_USER
constexpr uint32_t kCommandMessage = 0x111; // WM_COMMAND
constexpr uint32_t kTitleCapacity = 1024;   // WM_GETTEXT capacity for the title, in characters

// One message to the player: number, wParam, lParam. Both parameters are
// signed 32-bit values, as a C caller passes an int; on 64-bit they reach
// the player widened by sign (platform.h).
struct PlayerMessage {
  uint32_t message;
  int32_t wParam;
  int32_t lParam;
};

// Questions; the answer is the message's result.
constexpr PlayerMessage QueryVersion{kUserMessage, 0, 0};            // version number
constexpr PlayerMessage QueryIsPlaying{kUserMessage, 0, 104};        // 1 while playing
constexpr PlayerMessage QueryTrackPosition{kUserMessage, 0, 105};    // ms into the track, -1 for none
constexpr PlayerMessage QueryOutputTime{kUserMessage, 1, 105};       // track length, seconds
constexpr PlayerMessage WritePlaylist{kUserMessage, 0, 120};         // writes WINAMP.m3u, yields index
constexpr PlayerMessage QueryVolume{kUserMessage, -666, 122};        // level 0..255
constexpr PlayerMessage QueryListLength{kUserMessage, 0, 124};       // number of entries
constexpr PlayerMessage QueryListPosition{kUserMessage, 0, 125};     // current entry's 0-based index
constexpr PlayerMessage QueryBitrate{kUserMessage, 1, 126};          // kbps
constexpr PlayerMessage QuerySampleRate{kUserMessage, 0, 126};       // kHz
constexpr PlayerMessage QueryChannels{kUserMessage, 2, 126};
constexpr PlayerMessage QueryShuffle{kUserMessage, 0, 250};          // non-zero when on
constexpr PlayerMessage QueryRepeat{kUserMessage, 0, 251};           // non-zero when on

// The address, in the player's process, of the title (as the player's list
// shows it, "Artist - Song") or the path of the entry with the 0-based
// `position`, as NUL-terminated UTF-16; 0 for no such entry, 0 or 1 from a
// player that does not know the question.
constexpr PlayerMessage QueryEntryTitleWide(int32_t position) { return {kUserMessage, position, 213}; }
constexpr PlayerMessage QueryEntryPathWide(int32_t position) { return {kUserMessage, position, 214}; }
// The same for the path in the system's code page, which players from 2.9
// on answer, NUL-terminated bytes.
constexpr PlayerMessage QueryEntryPath(int32_t position) { return {kUserMessage, position, 211}; }

// Requests that the player reads from its own memory, wParam their address
// there (player/player_request.h): a tag of a file, its texts in UTF-16, or
// in the system's code page for players from 2.9 on.
constexpr int32_t kQueryEntryTagWide = 3026;
constexpr int32_t kQueryEntryTag = 290;

// The number a person gives the entry at the 0-based `position`: one more,
// held at the largest value the answers can print.
constexpr int32_t EntryNumber(int32_t position) { return position == INT32_MAX ? position : position + 1; }

// Makes the entry with the 0-based `index` the current one; result ignored.
// An index past 2^31 - 1 is the negative wParam of the same 32 bits.
constexpr PlayerMessage SetPlaylistPos(uint32_t index) {
  return {kUserMessage, static_cast<int32_t>(index), 121};
}

// Settings; results ignored.
constexpr PlayerMessage SeekTo(int32_t milliseconds) { return {kUserMessage, milliseconds, 106}; }
constexpr PlayerMessage SetVolume(int32_t level) { return {kUserMessage, level, 122}; }  // 0..255
constexpr PlayerMessage SetShuffle(bool on) { return {kUserMessage, on ? 1 : 0, 252}; }
constexpr PlayerMessage SetRepeat(bool on) { return {kUserMessage, on ? 1 : 0, 253}; }

// Transport buttons; results ignored.
constexpr PlayerMessage ButtonPrevious{kCommandMessage, 40044, 0};
constexpr PlayerMessage ButtonPlay{kCommandMessage, 40045, 0};
constexpr PlayerMessage ButtonPause{kCommandMessage, 40046, 0};
constexpr PlayerMessage ButtonStop{kCommandMessage, 40047, 0};
constexpr PlayerMessage ButtonNext{kCommandMessage, 40048, 0};

constexpr int32_t kOldestAcceptedVersion = 0x2005;

// Sends one message to the call's window and yields the answer; nothing
// when the player did not answer within what is left of the call's wait
// limit, or the message failed. The call then sends nothing more: a player
// that does not answer cannot be asked.
std::optional<int32_t> Send(const PlayerCall& call, const PlayerMessage& message);

// The same for a question whose answer is an address.
std::optional<uint64_t> SendForAddress(const PlayerCall& call, const PlayerMessage& message);

// The same for a request (kQueryEntryTagWide, kQueryEntryTag) whose wParam
// is its address in the player's process.
std::optional<int32_t> SendRequest(const PlayerCall& call, int32_t request, uint64_t address);

// Copied data (WM_COPYDATA) that the player appends to its list, as its own
// "add" does: a path or an address with its NUL, in UTF-16, or in the code
// page for older players. Its dwData says which.
constexpr uint32_t kAddToListWide = 1100;
constexpr uint32_t kAddToList = 100;

// The same as Send for `size` bytes of copied data of the kind `kind`.
std::optional<int32_t> SendCopyData(const PlayerCall& call, uint32_t kind, const void* bytes, uint32_t size);

// Sends the messages in order and yields their answers; nothing as soon as
// one goes unanswered, after which nothing more is sent.
std::optional<std::vector<int32_t>> SendEach(const PlayerCall& call, const std::vector<PlayerMessage>& messages);

// Reads the title of the call's window into `buffer` of kTitleCapacity
// bytes, within the call's wait limit as Send; false when the player did
// not answer.
bool ReadTitle(const PlayerCall& call, char* buffer);

// The same with the wide message, into kTitleCapacity UTF-16 units.
bool ReadWideTitle(const PlayerCall& call, char16_t* buffer);

}  // namespace nowplay
