// The text the chat client reads and writes (platform::TextForm says
// which), and the room it gives a reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace nowplay {

using platform::TextForm;

// The client's text for the rest of this load: with ClientReplyCapacity,
// the library's only module-wide values (all else lives in the call), set
// in LoadDll only. The code page until then, so also for a client too old
// to call LoadDll.
extern TextForm ClientText;

// The text of the client whose LoadInfo names `hostVersion`: UTF-8 from
// major version 7 (the low word) on.
TextForm TextFormOf(uint32_t hostVersion);

// The room the client's data buffer gives a reply, its NUL included: 900
// bytes before mIRC 7, whose documentation says so, and the formatter's
// whole kReplyCapacity from 7 on. Set in LoadDll with ClientText, from the
// same version; the smaller room until then, as for the text.
extern uint32_t ClientReplyCapacity;
uint32_t ReplyCapacityOf(uint32_t hostVersion);

// `text`, in the system's code page, in the client's text; empty when it
// cannot be converted.
std::string FromCodePage(const std::string& text);

// NUL-terminated UTF-16 `text` in the client's text: UTF-8, or the code
// page with '?' for what it lacks; empty when it cannot be converted.
std::string FromUtf16(const char16_t* text);

// `text` in the client's text, or in the system's code page, as UTF-16;
// nothing when it cannot be converted (UTF-8 that is not valid).
std::optional<std::u16string> ClientTextToUtf16(const std::string& text);
std::u16string CodePageToUtf16(const std::string& text);

}  // namespace nowplay
