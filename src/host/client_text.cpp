#include "host/client_text.h"

#include <cstring>

#include "platform/platform.h"

namespace nowplay {

TextForm ClientText = TextForm::CodePage;

TextForm TextFormOf(uint32_t hostVersion) {
  constexpr uint32_t kFirstUnicodeMajor = 7;
  return (hostVersion & 0xFFFF) >= kFirstUnicodeMajor ? TextForm::Utf8 : TextForm::CodePage;
}

std::string FromCodePage(const std::string& text) {
  if (ClientText == TextForm::CodePage) return text;
  // A character of one or two code-page bytes takes at most 3 in UTF-8.
  std::string utf8(3 * text.size() + 1, '\0');
  if (!platform::CodePageToUtf8(text.c_str(), utf8.data(), static_cast<uint32_t>(utf8.size()))) return {};
  utf8.resize(std::strlen(utf8.c_str()));
  return utf8;
}

}  // namespace nowplay
