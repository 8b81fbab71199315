#include "host/client_text.h"

#include <cstring>

#include "platform/platform.h"

namespace nowplay {

namespace {

constexpr uint32_t kOlderClientsReplyCapacity = 900;

// mIRC 7 both speaks UTF-8 and gives a larger buffer.
bool FromMajorVersion7(uint32_t hostVersion) {
  constexpr uint32_t kFirstUnicodeMajor = 7;
  return (hostVersion & 0xFFFF) >= kFirstUnicodeMajor;
}

}  // namespace

TextForm ClientText = TextForm::CodePage;
uint32_t ClientReplyCapacity = kOlderClientsReplyCapacity;

TextForm TextFormOf(uint32_t hostVersion) {
  return FromMajorVersion7(hostVersion) ? TextForm::Utf8 : TextForm::CodePage;
}

uint32_t ReplyCapacityOf(uint32_t hostVersion) {
  return FromMajorVersion7(hostVersion) ? platform::kReplyCapacity : kOlderClientsReplyCapacity;
}

namespace {

// `text` as `convert` writes it into a buffer of `capacity` bytes, up to its
// NUL; empty when it does not fit.
template <typename Char>
std::string Converted(const Char* text, size_t capacity, bool (*convert)(const Char*, char*, uint32_t)) {
  std::string converted(capacity, '\0');
  if (!convert(text, converted.data(), static_cast<uint32_t>(capacity))) return {};
  converted.resize(std::strlen(converted.c_str()));
  return converted;
}

}  // namespace

std::string FromCodePage(const std::string& text) {
  if (ClientText == TextForm::CodePage) return text;
  // A character of one or two code-page bytes takes at most 3 in UTF-8.
  return Converted(text.c_str(), 3 * text.size() + 1, platform::CodePageToUtf8);
}

std::string FromUtf16(const char16_t* text) {
  if (*text == u'\0') return {};
  // A unit takes at most 3 bytes in UTF-8, and 2 in a code page.
  return Converted(text, 3 * std::char_traits<char16_t>::length(text) + 1,
                   ClientText == TextForm::Utf8 ? platform::Utf16ToUtf8 : platform::Utf16ToCodePage);
}

namespace {

// `text` as `convert` writes it into UTF-16 units; nothing when it cannot.
std::optional<std::u16string> ToUtf16(const std::string& text, bool (*convert)(const char*, char16_t*, uint32_t)) {
  // A character never takes more UTF-16 units than bytes.
  std::u16string converted(text.size() + 1, u'\0');
  if (!convert(text.c_str(), converted.data(), static_cast<uint32_t>(converted.size()))) return std::nullopt;
  converted.resize(std::char_traits<char16_t>::length(converted.c_str()));
  return converted;
}

}  // namespace

std::optional<std::u16string> ClientTextToUtf16(const std::string& text) {
  return ToUtf16(text, ClientText == TextForm::Utf8 ? platform::Utf8ToUtf16 : platform::CodePageToUtf16);
}

std::u16string CodePageToUtf16(const std::string& text) {
  return ToUtf16(text, platform::CodePageToUtf16).value_or(std::u16string());
}

}  // namespace nowplay
