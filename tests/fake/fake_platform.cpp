/*
 * Stands in for the platform layer in the library's tests: each platform function records its call
 * as a line of text in one shared FakePlatform state, checks how the library uses handles, blocks
 * and files, and answers from values a test put in that state. Window messages, title reads,
 * copied data and media-session calls all pass through PlayerAnswersWithin, which numbers them,
 * can leave one unanswered or run a nested call at a set number, and moves a fake clock. Tag
 * requests are served by reading the block the library allocated and wrote in the player's memory.
 * FakePlatformTest runs one procedure at a time with a reply buffer, and after each call and at
 * teardown checks that everything opened was closed and no fault was recorded.
 */
#include "fake/fake_platform.h"

#include "host/call_frame.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace nowplay::fake {
namespace {

// Only the addresses of these matter: each is the one handle of its kind, so a check like window
// == &fake::playerWindow tells the found window from any other value.
char playerWindow;
char playCommandKey;
char playerProcess;
char playerProcessForRequests;
char mediaSession;

void Record(std::string call) { Fake().calls.push_back(std::move(call)); }
// A fault is a misuse by the library; it is collected rather than failing at once, so Call and
// TearDown report all of them while the fake goes on answering.
void FaultUnless(bool fine, const char* what) {
  if (!fine) Fake().faults.push_back(what);
}

// Whether the player answers the message now sent within `timeoutMs`; the
// clock moves on by the time the answer took, or by the whole time-out.
bool PlayerAnswersWithin(uint32_t timeoutMs) {
  auto& state = Fake();
  state.timeouts.push_back(timeoutMs);
  // Messages are numbered from 1 across window messages, copied data, title reads and session
  // calls, so unansweredMessage and nestedCallAt pick the n-th of them all.
  const size_t sent = ++state.messagesSent;
  // The hook is cleared before it runs, so it fires once even if it sends messages itself.
  if (sent == state.nestedCallAt && state.nestedCall) std::exchange(state.nestedCall, nullptr)();
  const bool answers = sent != state.unansweredMessage && state.answerDelayMs <= timeoutMs;
  // Example: with answerDelayMs 50, a 100 ms time-out is answered and the clock moves 50; a 30 ms
  // time-out goes unanswered and the clock moves 30.
  state.milliseconds += answers ? state.answerDelayMs : timeoutMs;
  return answers;
}

// The fake's code page is Latin-1, where every byte is the character of its
// number, but for 0x80, which is the euro sign as in code page 1252: a
// character of three UTF-8 bytes.
constexpr char16_t kEuro = u'\u20AC';
char16_t CodePageCharacter(char byte) {
  // Through unsigned char, so bytes from 0x80 up give characters 0x80 to 0xFF rather than negative
  // numbers.
  const auto number = static_cast<unsigned char>(byte);
  return number == 0x80 ? kEuro : number;
}
// The inverse for one UTF-16 unit: U+0080 and everything from U+0100 up but the euro have no byte
// and become '?', as any kanji does.
char CodePageByte(char16_t c) { return c == kEuro ? '\x80' : c < 0x100 && c != 0x80 ? static_cast<char>(c) : '?'; }

// The `bytes` bytes at `address` when they lie in the block the library
// allocated in the player's process; nullptr when not.
char* InBlock(uint64_t address, uint64_t bytes) {
  std::string& block = Fake().block;
  const uint64_t offset = address - Fake().blockAt;
  // The start is checked before the unsigned offset is trusted, and the length is compared with
  // the room left instead of adding offset and bytes, which could wrap. Example: a 16-byte block
  // at 0x1000 gives 4 bytes at 0x100C but not 8.
  const bool within = address >= Fake().blockAt && offset <= block.size() && bytes <= block.size() - offset;
  return within ? block.data() + offset : nullptr;
}

// The NUL-terminated text at `address` in a block, in UTF-16 or the code
// page; nothing when it does not end there.
std::optional<std::u16string> TextInBlock(uint64_t address, bool wide) {
  std::u16string text;
  for (const uint64_t unit = wide ? 2 : 1;; address += unit) {
    // Each character is checked to lie in the block before it is read, so text running off the
    // block's end yields nothing.
    const char* at = InBlock(address, unit);
    if (at == nullptr) return std::nullopt;
    // Wide units are read low byte first.
    const char16_t c = wide ? static_cast<char16_t>(static_cast<unsigned char>(at[0]) | at[1] << 8)
                            : CodePageCharacter(at[0]);
    if (c == u'\0') return text;
    text += c;
  }
}

// The player reading a tag request at `address` from its memory, with the
// fields of its width, and writing the value into the room.
int64_t ServeTagRequest(uint64_t address, bool wide) {
  auto& state = Fake();
  // The request is four fields as wide as the player's pointers: the addresses of the path and of
  // the tag name, the address of the room for the value, and the room's size in characters.
  const uint32_t field = state.playerWidth == platform::AddressWidth::Bits64 ? 8 : 4;
  uint64_t fields[4] = {};
  // Each field is copied into a zeroed 64-bit value; a header outside the block leaves all four
  // zero.
  if (const char* at = InBlock(address, 4 * field)) {
    for (uint32_t i = 0; i < 4; ++i) std::memcpy(&fields[i], at + i * field, field);
  }
  const uint64_t path = fields[0], name = fields[1], room = fields[2], size = fields[3];
  const uint64_t unit = wide ? 2 : 1;
  // The path and name must not lie inside the room the value is written to.
  const auto inRoom = [&](uint64_t at) { return at >= room && at - room < size * unit; };
  const std::optional<std::u16string> file = TextInBlock(path, wide), tag = TextInBlock(name, wide);
  char* out = InBlock(room, size * unit);
  FaultUnless(file && tag && out && !inRoom(path) && !inRoom(name), "a request that is not in the library's block");
  // The tags map is ordered by file, then name, so the first entry at or after (file, empty name)
  // belongs to this file exactly when the player holds any tag for it.
  const auto held = file ? state.tags.lower_bound({*file, u""}) : state.tags.end();
  const bool holdsFile = held != state.tags.end() && held->first.first == *file;
  // The player answers 0 for a file it holds no tags of, and for a wide request when it is set not
  // to know that form; a known file without the asked tag still answers 1 with an empty value.
  if (!tag || !out || !holdsFile || (wide && !state.knowsWideTags)) return 0;
  const auto found = state.tags.find({*file, *tag});
  const std::u16string value = found != state.tags.end() ? found->second : u"";
  // Up to `size` units are written, the NUL only if it fits: "Artist" into a room of 4 gives
  // "Arti" with no NUL, into 10 the six letters and a NUL.
  for (uint64_t i = 0; i < size && i <= value.size(); ++i) {
    const char16_t c = i < value.size() ? value[i] : u'\0';
    if (wide) out[2 * i + 1] = static_cast<char>(c >> 8);
    out[unit * i] = wide ? static_cast<char>(c) : CodePageByte(c);
  }
  return 1;
}

}  // namespace

FakePlatform& Fake() {
  // A function-local static, made on first use and shared by every fake function and fixture in
  // the process.
  static FakePlatform instance;
  return instance;
}

void UseClient(TextForm text) {
  // The two clients differ only in the first number of the record handed to LoadDll.
  LoadInfo info{text == TextForm::Utf8 ? 0x00370007u : 0x00230006u, nullptr, 1};
  LoadDll(&info);
}

// Runs after every fixture test: whatever the library opened must be closed, and any fault since
// the last Call fails the test here.
void FakePlatformTest::TearDown() {
  EXPECT_FALSE(fake.sessionOpen) << "the media session was left open";
  EXPECT_EQ(fake.faults, std::vector<std::string>{});
  EXPECT_FALSE(fake.keyOpen) << "the registry key was left open";
  EXPECT_FALSE(fake.processOpen || fake.requestProcessOpen) << "the player's process was left open";
  EXPECT_TRUE(fake.openFiles.empty()) << "a file was left open";
  EXPECT_FALSE(fake.callerFloatingPoint) << "the caller's floating-point environment was not put back";
}

void FakePlatformTest::PlayerAnswers(int32_t version, int32_t isPlaying) {
  // Makes FindWindowByClass find the player and seeds the answers to the version and is-playing
  // queries.
  fake.playerRuns = true;
  fake.answers[kQueryVersion] = version;
  fake.answers[kQueryIsPlaying] = isPlaying;
}

std::string FakePlatformTest::Call(Procedure procedure, const std::string& argument, int32_t noPause) {
  char data[platform::kReplyCapacity] = {};
  // The buffer starts zeroed and the argument is cut to leave room for a NUL.
  argument.copy(data, sizeof data - 1);
  EXPECT_EQ(procedure(nullptr, nullptr, data, nullptr, 0, noPause), 3);
  // Checked after every call, as a table's rows start afresh.
  EXPECT_FALSE(fake.processOpen || fake.requestProcessOpen) << "a call left the player's process open";
  EXPECT_FALSE(fake.sessionOpen) << "a call left the media session open";
  // Faults are taken out here, so each call is judged alone and TearDown sees only those after the
  // last call.
  EXPECT_EQ(std::exchange(fake.faults, {}), std::vector<std::string>{});
  // strnlen keeps a reply that wrote no NUL within the buffer.
  return std::string(data, strnlen(data, sizeof data));
}

Calls FakePlatformTest::Messages() const {
  Calls messages;
  // The first three records are skipped; with fewer than three, min keeps the start inside the
  // record.
  const size_t statusCheck = std::min<size_t>(3, fake.calls.size());
  std::copy_if(fake.calls.begin() + statusCheck, fake.calls.end(), std::back_inserter(messages), [](const std::string& call) {
    // rfind at position 0 tests only the prefix: window messages and copied data are kept, every
    // other platform call is dropped.
    return call.rfind("Send ", 0) == 0 || call.rfind("CopyData ", 0) == 0;
  });
  return messages;
}

}  // namespace nowplay::fake

namespace nowplay::platform {

using fake::CodePageByte;
using fake::CodePageCharacter;
using fake::Fake;
using fake::FaultUnless;
using fake::InBlock;
using fake::Record;

Window FindWindowByClass(const char* className) {
  Record(std::string("FindWindow ") + className);
  // Only the exact class name finds the window, and only once a test has made the player run.
  return Fake().playerRuns && std::strcmp(className, "Winamp v1.x") == 0 ? &fake::playerWindow : nullptr;
}

namespace {

// Records the message and answers it, as SendMessageTimeout does, with the
// whole answer; false when it goes unanswered.
bool Answer(Window window, uint32_t message, int64_t wParam, int32_t lParam, uint32_t timeoutMs, int64_t* answer) {
  auto& state = Fake();
  // The record line is also the key into the answers table, so a test answers a message by its
  // number and both parameters.
  const std::string call =
      "Send " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam);
  Record(call);
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "message to a window that was not found");
  // A playlist-write message stores the set text at each named path, or at the path StampAtPath
  // last looked up, with `clock` as its write time; this comes before the time-out, so the file
  // changes even when the answer is late.
  if (call == fake::kWritePlaylist && state.playlistWritten) {
    std::vector<std::string> paths = state.playlistWrittenAt;
    if (paths.empty() && !state.lastLookedUp.empty()) paths.push_back(state.lastLookedUp);
    for (const std::string& path : paths) {
      state.files[path] = *state.playlistWritten;
      state.writeTimes[path] = state.clock;
    }
  }
  if (!fake::PlayerAnswersWithin(timeoutMs)) return false;
  const auto found = state.answers.find(call);
  // Messages not in the table: 1024 with lParam 3026 or 290 has the player serve the tag request
  // at address wParam, 3026 in UTF-16; anything else answers 0.
  const bool request = message == 1024 && (lParam == 3026 || lParam == 290);
  *answer = found != state.answers.end() ? found->second
            : request                    ? fake::ServeTagRequest(static_cast<uint64_t>(wParam), lParam == 3026)
                                         : 0;
  return true;
}

}  // namespace

bool SendToWindow(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                  int32_t* answer) {
  int64_t whole = 0;
  if (!Answer(window, message, wParam, lParam, timeoutMs, &whole)) return false;
  *answer = static_cast<int32_t>(whole);
  return true;
}

bool SendForAddress(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                    uint64_t* answer) {
  int64_t whole = 0;
  if (!Answer(window, message, wParam, lParam, timeoutMs, &whole)) return false;
  *answer = static_cast<uint64_t>(whole);
  return true;
}

bool SendAddressToWindow(Window window, uint32_t message, uint64_t address, int32_t lParam, uint32_t timeoutMs,
                         int32_t* answer) {
  int64_t whole = 0;
  // The 64-bit address goes out as wParam, so it shows whole in the record and reaches
  // ServeTagRequest unchanged.
  if (!Answer(window, message, static_cast<int64_t>(address), lParam, timeoutMs, &whole)) return false;
  *answer = static_cast<int32_t>(whole);
  return true;
}

bool ReadWindowText(Window window, char* buffer, uint32_t capacity, uint32_t timeoutMs) {
  const auto& state = Fake();
  Record("GetText " + std::to_string(capacity));
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "title of a window that was not found");
  // PlayerAnswersWithin runs first, so an unreadable title still spends its time on the clock.
  if (!fake::PlayerAnswersWithin(timeoutMs) || state.titleUnreadable) return false;
  // Normally one byte is kept for the NUL: a 2000-byte title read with capacity 1024 gives 1023
  // bytes and a NUL. With titleWithoutNul the buffer is filled with 'x' and no NUL is written, so
  // the reader must stop at the capacity itself.
  const size_t length = std::min<size_t>(state.title.size(), capacity - (state.titleWithoutNul ? 0 : 1));
  if (state.titleWithoutNul) std::memset(buffer, 'x', capacity);
  std::memcpy(buffer, state.title.data(), length);
  if (!state.titleWithoutNul) buffer[length] = '\0';
  return true;
}

bool ReadWindowTextWide(Window window, char16_t* buffer, uint32_t capacity, uint32_t timeoutMs) {
  const auto& state = Fake();
  Record("GetTextWide " + std::to_string(capacity));
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "title of a window that was not found");
  if (!fake::PlayerAnswersWithin(timeoutMs) || state.titleUnreadable) return false;
  // The wide read has no NUL-less mode: it is cut to capacity - 1 units and ends in a NUL.
  const size_t length = std::min<size_t>(state.wideTitle.size(), capacity - 1);
  std::copy_n(state.wideTitle.begin(), length, buffer);
  buffer[length] = u'\0';
  return true;
}

// Time moves only as messages are answered or time out.
uint32_t MillisecondsNow() { return Fake().milliseconds; }

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  // `more` counts continuation bytes; the lead's top more+1 bits come from shifting 0xFF: more 1
  // gives 0xC0, 2 gives 0xE0, 3 gives 0xF0. Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
  // 0x29 = 0xA9.
  int more = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  out += static_cast<char>(more == 0 ? c : ((0xFF << (7 - more)) & 0xFF) | (c >> (6 * more)));
  while (more-- > 0) out += static_cast<char>(0x80 | (c >> (6 * more) & 0x3F));
}

// Copies `text` with its NUL when it fits `capacity`.
bool CopyOut(const std::string& text, char* buffer, uint32_t capacity) {
  // All or nothing: with too little room the buffer is left untouched.
  if (text.size() + 1 > capacity) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

bool Utf16ToUtf8(const char16_t* text, char* buffer, uint32_t capacity) {
  std::string utf8;
  for (const char16_t* p = text; *p != u'\0'; ++p) {
    // A high surrogate followed by a low one is joined, e.g. D83D DE00 into 0x1F600; reading p[1]
    // stays in the text, as a high surrogate is never the NUL. A lone half is written as a
    // three-byte character.
    const bool pair = *p >= 0xD800 && *p < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000;
    AppendUtf8(utf8, pair ? 0x10000 + ((p[0] - 0xD800) << 10) + (p[1] - 0xDC00) : *p);
    // Skips the low half just joined.
    p += pair;
  }
  return CopyOut(utf8, buffer, capacity);
}

bool CodePageToUtf8(const char* text, char* buffer, uint32_t capacity) {
  std::string utf8;
  // Byte 0x80 becomes the euro and so three UTF-8 bytes.
  for (const char* p = text; *p != '\0'; ++p) AppendUtf8(utf8, CodePageCharacter(*p));
  return CopyOut(utf8, buffer, capacity);
}

bool Utf8ToUtf16(const char* text, char16_t* buffer, uint32_t capacity) {
  std::u16string wide;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
    // A continuation byte where a character should start gives -1 and refuses the conversion.
    const int more = *p < 0x80 ? 0 : *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : -1;
    if (more < 0) return false;
    // The lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three continuations. Example: E8
    // AA 9E gives 0x08, then 0x22A, then 0x8A9E.
    char32_t c = more == 0 ? *p : *p & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
      // A NUL inside a character fails this test, so the loop never reads past the terminator.
      if ((p[i] & 0xC0) != 0x80) return false;
      c = c << 6 | (p[i] & 0x3F);
    }
    p += more + 1;
    // Characters beyond U+FFFF become a surrogate pair: the high half is appended here and c
    // becomes the low.
    if (c >= 0x10000) wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), c = 0xDC00 + (c & 0x3FF);
    wide += static_cast<char16_t>(c);
  }
  // The capacity counts UTF-16 units, the NUL included.
  if (wide.size() + 1 > capacity) return false;
  std::copy_n(wide.c_str(), wide.size() + 1, buffer);
  return true;
}

bool CodePageToUtf16(const char* text, char16_t* buffer, uint32_t capacity) {
  const size_t length = std::strlen(text);
  if (length + 1 > capacity) return false;
  // i runs up to length, so the NUL is converted too.
  for (size_t i = 0; i <= length; ++i) buffer[i] = CodePageCharacter(text[i]);
  return true;
}

bool Utf16ToCodePageExactly(const char16_t* text, char* buffer, uint32_t capacity) {
  for (const char16_t* p = text; *p != u'\0'; ++p) {
    // A '?' in the text is its own byte; any other character mapping to '?' has none, and the
    // whole conversion is refused before anything is written.
    if (CodePageByte(*p) == '?' && *p != u'?') return false;
  }
  return Utf16ToCodePage(text, buffer, capacity);
}

// Latin-1's, Greek's and Cyrillic's small letters, as Windows maps them.
bool IsLeadByte(char byte) {
  const auto number = static_cast<unsigned char>(byte);
  // Lead bytes exist only when a test sets doubleByteCodePage; then bytes 0x81–0x9F and 0xE0–0xFC
  // are leads.
  return Fake().doubleByteCodePage && ((number >= 0x81 && number <= 0x9F) || (number >= 0xE0 && number <= 0xFC));
}

void ToUpperCase(char16_t* text, uint32_t length) {
  for (char16_t* c = text; c != text + length; ++c) {
    // Works on `length` units in place, NUL or not. The first group moves down 0x20, U+0450–U+045F
    // move down 0x50, e.g. U+0451 to U+0401; a letter moved by the first test lands below U+0450,
    // so the second never moves it again. U+00F7, U+00FF and U+03C2 stay as they are.
    const bool latin = (*c >= u'a' && *c <= u'z') || (*c >= 0xE0 && *c <= 0xFE && *c != 0xF7);
    if (latin || (*c >= 0x3B1 && *c <= 0x3C9 && *c != 0x3C2) || (*c >= 0x430 && *c <= 0x44F)) *c -= 0x20;
    if (*c >= 0x450 && *c <= 0x45F) *c -= 0x50;
  }
}

bool Utf16ToCodePage(const char16_t* text, char* buffer, uint32_t capacity) {
  std::string bytes;
  // Characters without a byte become '?' here; Utf16ToCodePageExactly is the form that refuses
  // them.
  for (const char16_t* p = text; *p != u'\0'; ++p) bytes += CodePageByte(*p);
  return CopyOut(bytes, buffer, capacity);
}

bool SendCopyData(Window window, uint32_t kind, const void* bytes, uint32_t size, uint32_t timeoutMs,
                  int32_t* answer) {
  auto& state = Fake();
  const char* const data = static_cast<const char*>(bytes);
  const bool wide = kind == 1100;
  std::u16string text;
  // Kind 1100 carries UTF-16 low byte first, any other kind the code page; an odd last byte of a
  // wide copy is not read.
  for (uint32_t at = 0; at + (wide ? 1 : 0) < size; at += wide ? 2 : 1) {
    text += wide ? static_cast<char16_t>(static_cast<unsigned char>(data[at]) | data[at + 1] << 8)
                 : CodePageCharacter(data[at]);
  }
  // The copy must be exactly one text, with its NUL as the last character.
  FaultUnless(!text.empty() && text.find(u'\0') == text.size() - 1, "copied data that is not one NUL-terminated text");
  std::string utf8;  // the record's
  // The record shows the text before the NUL in UTF-8, unit by unit. Example: the 17 characters of
  // C:\My Music\a.mp3 and a NUL make the 36 bytes of a wide copy.
  for (const char16_t c : text.substr(0, text.find(u'\0'))) AppendUtf8(utf8, c);
  Record("CopyData " + std::to_string(kind) + " " + utf8);
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "message to a window that was not found");
  if (!fake::PlayerAnswersWithin(timeoutMs)) return false;
  const auto added = state.addedByCopyData.find(kind);
  // A test sets how many entries a copy of this kind adds; only an answered copy grows the list
  // length the player then reports, e.g. 12 to 13.
  if (added != state.addedByCopyData.end()) state.answers[fake::kQueryListLength] += added->second;
  *answer = 0;
  return true;
}

// vsnprintf with the formatter's limit stands in for wsprintfA: the library
// uses only "%i" and "%s", which both print alike.
void FormatReply(char* out, uint32_t capacity, const char* format, ...) {
  // Only the format goes into the record, not the text it produced.
  Record(std::string("Format ") + format);
  FaultUnless(capacity <= kReplyCapacity, "a reply's room beyond the formatter's");
  va_list arguments;
  va_start(arguments, format);
  // vsnprintf cuts a longer reply and ends it with a NUL within capacity.
  std::vsnprintf(out, capacity, format, arguments);
  va_end(arguments);
}

AddressWidth LibraryAddressWidth() { return Fake().libraryWidth; }

MediaSession OpenMediaSession(TextForm text, uint32_t timeoutMs, MediaOpening* opening) {
  auto& state = Fake();
  Record(fake::kOpenMediaSession);
  FaultUnless(!state.sessionOpen, "media session opened twice");
  FaultUnless(text == ClientText, "the session's texts asked in another than the client's");
  *opening = !state.session ? MediaOpening::None
             : fake::PlayerAnswersWithin(timeoutMs) ? MediaOpening::Found
                                                    : MediaOpening::Unanswered;
  state.sessionOpen = *opening == MediaOpening::Found;
  return state.sessionOpen ? &fake::mediaSession : nullptr;
}

void CloseMediaSession(MediaSession session) {
  auto& state = Fake();
  // A null session, as OpenMediaSession returns for None and Unanswered, is ignored.
  if (session == nullptr) return;
  FaultUnless(session == &fake::mediaSession && state.sessionOpen, "a media session closed that was not open");
  state.sessionOpen = false;
}

namespace {

// Whether the open session answers its next call within `timeoutMs`.
bool SessionAnswersWithin(MediaSession session, uint32_t timeoutMs) {
  // Each session call counts as a message, so the unanswered-message and nested-call settings
  // reach it too.
  FaultUnless(session == &fake::mediaSession && Fake().sessionOpen, "a media session asked that was not open");
  return fake::PlayerAnswersWithin(timeoutMs);
}

}  // namespace

bool ReadMediaPlayback(MediaSession session, uint32_t timeoutMs, MediaPlayback* playback) {
  Record(fake::kReadMediaPlayback);
  if (!SessionAnswersWithin(session, timeoutMs)) return false;
  *playback = Fake().session->playback;
  return true;
}

bool ReadMediaSong(MediaSession session, uint32_t timeoutMs, MediaSong* song) {
  Record(fake::kReadMediaSong);
  if (!SessionAnswersWithin(session, timeoutMs)) return false;
  *song = Fake().session->song;
  return true;
}

bool PressMedia(MediaSession session, MediaPress press, int64_t value, uint32_t timeoutMs, bool* taken) {
  Record(fake::PressMedia(press, value));
  if (!SessionAnswersWithin(session, timeoutMs)) return false;
  auto& played = *Fake().session;
  *taken = played.takesPresses;
  if (*taken && press == MediaPress::Shuffle) played.playback.shuffle = static_cast<int32_t>(value);
  if (*taken && press == MediaPress::Repeat) played.playback.repeat = static_cast<MediaRepeat>(value);
  return true;
}

Process OpenWindowProcess(Window window, AddressWidth* width) {
  auto& state = Fake();
  // The record tells whether the width was asked, as callers may pass null.
  Record(width != nullptr ? "OpenProcess, its width asked" : "OpenProcess");
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "process of a window that was not found");
  FaultUnless(!state.processOpen, "process opened twice");
  // With processOpens false the open is refused and nothing is left open.
  if (!state.processOpens) return nullptr;
  state.processOpen = true;
  if (width != nullptr) *width = state.playerWidth;
  return &fake::playerProcess;
}

Process OpenWindowProcessForRequests(Window window, AddressWidth* width) {
  auto& state = Fake();
  Record("OpenProcess for requests");
  FaultUnless(state.playerRuns && window == &fake::playerWindow, "process of a window that was not found");
  FaultUnless(!state.requestProcessOpen, "process opened twice for requests");
  // Refused when no process opens, or when only the rights for requests are denied; here `width`
  // must be given.
  if (!state.processOpens || state.requestRightsRefused) return nullptr;
  state.requestProcessOpen = true;
  *width = state.playerWidth;
  return &fake::playerProcessForRequests;
}

namespace {

// Memory calls for requests need the handle of this second opening, still open.
bool OpenForRequests(Process process) {
  return process == &fake::playerProcessForRequests && Fake().requestProcessOpen;
}

}  // namespace

uint64_t AllocateProcessMemory(Process process, uint32_t bytes) {
  Record("Allocate " + std::to_string(bytes));
  // One block at a time; blockAt 0 makes the allocation fail, otherwise a zeroed block of the
  // asked size is placed at blockAt.
  FaultUnless(OpenForRequests(process) && Fake().block.empty(), "a second block, or one in a process not open");
  if (Fake().blockAt == 0) return 0;
  Fake().block.assign(bytes, '\0');
  return Fake().blockAt;
}

bool WriteProcessBytes(Process process, uint64_t address, const void* buffer, uint32_t bytes) {
  auto& state = Fake();
  Record("WriteMemory " + std::to_string(address) + " " + std::to_string(bytes));
  FaultUnless(OpenForRequests(process), "write to a process not open for requests");
  char* at = InBlock(address, bytes);
  FaultUnless(at != nullptr, "a write outside the library's block");
  // Writes are numbered from 1, counted even when outside the block; failingWrite makes that one
  // fail without changing the block.
  if (++state.memoryWrites == state.failingWrite || at == nullptr) return false;
  std::memcpy(at, buffer, bytes);
  return true;
}

void FreeProcessMemory(Process process, uint64_t address) {
  Record("FreeMemory " + std::to_string(address));
  FaultUnless(OpenForRequests(process) && address == Fake().blockAt && !Fake().block.empty(), "free of no block");
  // Clearing lets the next Allocate pass its one-block check.
  Fake().block.clear();
}

bool ReadProcessBytes(Process process, uint64_t address, void* buffer, uint32_t bytes) {
  auto& state = Fake();
  Record("ReadMemory " + std::to_string(address) + " " + std::to_string(bytes));
  FaultUnless((process == &fake::playerProcess && state.processOpen) || OpenForRequests(process),
              "read from a process that is not open");
  // Reads are numbered from 1 as writes are, and failingRead fails that one; either opening may
  // read.
  if (++state.memoryReads == state.failingRead) return false;
  if (const char* block = InBlock(address, bytes)) {
    std::memcpy(buffer, block, bytes);
    return true;
  }
  // Outside the block, reads come from the image of the player's memory at memoryAt, bounded the
  // same way as InBlock; anything else fails.
  const uint64_t offset = address - state.memoryAt;
  if (address < state.memoryAt || offset > state.memory.size() || bytes > state.memory.size() - offset) return false;
  std::memcpy(buffer, state.memory.data() + offset, bytes);
  return true;
}

void CloseProcess(Process process) {
  Record("CloseProcess");
  // The handle chooses which flag is cleared, so closing one opening leaves the other as it was.
  bool& open = process == &fake::playerProcessForRequests ? Fake().requestProcessOpen : Fake().processOpen;
  FaultUnless((process == &fake::playerProcess || process == &fake::playerProcessForRequests) && open,
              "close of a process that is not open");
  open = false;
}

RegistryKey OpenClassesRootKey(const char* subkey) {
  Record(std::string("RegOpen ") + subkey);
  // The key counts as open just when it exists, so a missing key leaves nothing to close.
  Fake().keyOpen = Fake().keyExists;
  return Fake().keyExists ? &fake::playCommandKey : nullptr;
}

// As RegQueryValueExA: a value larger than the capacity is not read at all
// (ERROR_MORE_DATA), and `size` then tells the size needed.
bool QueryDefaultValue(RegistryKey key, char* buffer, uint32_t* size) {
  const auto& state = Fake();
  Record("RegQuery " + std::to_string(*size));
  FaultUnless(key == &fake::playCommandKey && state.keyOpen, "query on a key that is not open");
  // An unreadable value fails the same way yet still reports its size. No NUL is added: a 40-byte
  // value asked with size 32 is refused and size becomes 40.
  const bool fits = state.valueReadable && state.value.size() <= *size;
  if (fits) std::memcpy(buffer, state.value.data(), state.value.size());
  *size = static_cast<uint32_t>(state.value.size());
  return fits;
}

void CloseRegistryKey(RegistryKey key) {
  Record("RegClose");
  FaultUnless(key == &fake::playCommandKey && Fake().keyOpen, "close of a key that is not open");
  Fake().keyOpen = false;
}

PathState StampAtPath(const char* path, FileStamp* stamp) {
  auto& state = Fake();
  Record(std::string("StampAt ") + path);
  // Remembered before any check, so even an absent path becomes the target of a later playlist
  // write in Answer.
  state.lastLookedUp = path;
  if (state.unreachable.count(path) != 0) return PathState::Unknown;
  const auto found = state.files.find(path);
  if (found == state.files.end()) return PathState::Absent;
  // unreadableStamps is shared with ReadFileStamp: each failed stamp of either kind uses one up.
  if (state.unreadableStamps > 0) {
    --state.unreadableStamps;
    return PathState::Unknown;
  }
  *stamp = {state.writeTimes[path], found->second.size()};
  return PathState::File;
}

// The section and key are in the record, for the test to check.
bool ReadSettingsValue(const char* path, const char* section, const char* key, char* buffer, uint32_t capacity) {
  Record(std::string("Settings ") + path + " " + section + " " + key);
  // Looked up by path alone; the value must be non-empty and leave a spare byte beyond its NUL, so
  // a 9-character value fails with capacity 10 and passes with 11.
  const auto found = Fake().inidirs.find(path);
  return found != Fake().inidirs.end() && !found->second.empty() && found->second.size() + 1 < capacity &&
         CopyOut(found->second, buffer, capacity);
}

bool ExpandEnvironment(const char* text, char* buffer, uint32_t capacity) {
  Record(std::string("Expand ") + text);
  std::string expanded = text;
  // Every occurrence of each known %name% is replaced in turn; names the fake does not know stay
  // as written.
  for (const auto& [name, value] : Fake().environment) {
    const std::string variable = "%" + name + "%";
    for (size_t at; (at = expanded.find(variable)) != std::string::npos;) expanded.replace(at, variable.size(), value);
  }
  return CopyOut(expanded, buffer, capacity);
}

bool ShellFolderPath(int folder, char* buffer, uint32_t capacity) {
  Record("ShellFolder " + std::to_string(folder));
  const auto found = Fake().shellFolders.find(folder);
  return found != Fake().shellFolders.end() && CopyOut(found->second, buffer, capacity);
}

File OpenForReading(const char* path) {
  auto& state = Fake();
  Record(std::string("Open ") + path);
  const auto found = state.files.find(path);
  if (found == state.files.end()) return nullptr;
  // Handles come from a counter, so each opening is distinct; the bytes are copied at opening, so
  // later changes to `files` do not reach an open file.
  File file = reinterpret_cast<File>(state.nextFile++);
  state.openFiles[file] = {path, found->second, 0};
  return file;
}

// As Windows' 8-bit form, which takes paths of fewer than 260 characters;
// the fake's paths have nothing to collapse.
bool FullPath(const char* path, char* buffer, uint32_t capacity) {
  // The path is handed back as given.
  return std::strlen(path) < 260 && CopyOut(path, buffer, capacity);
}

bool ReadBytes(File file, char* buffer, uint32_t capacity, uint32_t* got) {
  auto& state = Fake();
  Record("Read");
  *got = 0;
  const auto open = state.openFiles.find(file);
  FaultUnless(open != state.openFiles.end(), "read from a file that is not open");
  if (open == state.openFiles.end()) return false;
  const std::string& bytes = open->second.bytes;
  size_t& delivered = open->second.delivered;
  const size_t limit = state.failAfter.value_or(SIZE_MAX);
  if (delivered >= limit) return false;
  // Each read gives the least of the room, chunkSize, what is left and what failAfter still
  // allows. Example: a 10-byte file with chunkSize 4 and failAfter 6 reads 4, then 2, then fails;
  // without failAfter, the end reads true with 0 bytes.
  const size_t n = std::min({size_t{capacity}, state.chunkSize, bytes.size() - delivered, limit - delivered});
  std::memcpy(buffer, bytes.data() + delivered, n);
  delivered += n;
  // rewrittenWhileRead moves the write time on with each read, so a stamp after reading differs
  // from one before.
  if (state.rewrittenWhileRead) ++state.writeTimes[open->second.path];
  *got = static_cast<uint32_t>(n);
  return true;
}

void CloseFile(File file) {
  Record("Close");
  // erase returns 1 only for an open file, which catches closing twice.
  FaultUnless(Fake().openFiles.erase(file) == 1, "close of a file that is not open");
}

bool ReadFileStamp(File file, FileStamp* stamp) {
  auto& state = Fake();
  Record("Stamp");
  const auto open = state.openFiles.find(file);
  FaultUnless(open != state.openFiles.end(), "stamp of a file that is not open");
  if (open == state.openFiles.end()) return false;
  if (state.unreadableStamps > 0) {
    --state.unreadableStamps;
    return false;
  }
  *stamp = {state.writeTimes[open->second.path], open->second.bytes.size()};
  return true;
}

// The real environment of the test's thread is switched, so that a test can
// give the procedures an unusual one and see it come back.
FloatingPointEnvironment EnterDefaultFloatingPoint() {
  auto& state = Fake();
  Record(fake::kEnterDefaultFloatingPoint);
  FaultUnless(!state.callerFloatingPoint, "default floating point entered twice");
  // The caller's environment is kept in the fake, not in the returned value, and the thread really
  // switches to the default rounding and masks with no flags pending.
  state.callerFloatingPoint.emplace();
  std::fegetenv(&*state.callerFloatingPoint);
  std::fesetenv(FE_DFL_ENV);
  return {};
}

void LeaveDefaultFloatingPoint(const FloatingPointEnvironment&) {
  auto& state = Fake();
  Record(fake::kLeaveDefaultFloatingPoint);
  FaultUnless(state.callerFloatingPoint.has_value(), "default floating point left without entering");
  // The argument is not used: the saved environment is put back, flags and all, then dropped so
  // TearDown sees none pending.
  if (state.callerFloatingPoint) std::fesetenv(&*state.callerFloatingPoint);
  state.callerFloatingPoint.reset();
}

}  // namespace nowplay::platform
