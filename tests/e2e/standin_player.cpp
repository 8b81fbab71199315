// A stand-in for the media player: a real top-level window of the player's
// class in a process of its own, answering the library's messages as its
// command line says and logging every message the library could send.
//
//   standin_player.exe [--version=N] [--playing=N] [--output-time=N]
//                      [--title=TEXT] [--playlist-from=PATH] [--playlist-to=PATH]
//                      [--playlist-index=N] [--log=PATH] [--ready-file=PATH]
//                      [--lifetime-ms=N] [--stall=MESSAGE,WPARAM,LPARAM,MS]
//                      [--unicode-window=N] [--entry-path=TEXT]... [--entry-title=TEXT]...
//                      [--position-ms=N] [--entries=N] [--format=KBPS,KHZ,CHANNELS]
//                      [--volume=N] [--shuffle=N] [--repeat=N] [--whole-wparam=N]
//                      [--tag=PATH|NAME|VALUE]... [--numbered-titles=N]
//
// A text value written as "hex:414243" is taken byte for byte, so that any
// bytes reach the window whatever the command line's code page. Numbers are
// decimal or 0x-hexadecimal and may be negative.
//
// The window keeps its title of at most 1023 characters in 8 bits, the bytes
// as they are; with --unicode-window=1 in UTF-16, the bytes read as UTF-8.
// Windows converts it for a caller of the other kind.
//
// The current entry's position (WM_USER 0/125) is --playlist-index, as the
// write request's answer is. Each --entry-path and --entry-title names an
// entry's path and title, the first the current entry's, each next one the
// entry after it: the player keeps them in UTF-16 (the bytes read as UTF-8)
// in its own memory and answers their addresses to WM_USER position/214
// and position/213, and the path's copy in the code page to position/211.
// Any other position, or a player given none, answers 0, as a player that
// does not know the question. --numbered-titles adds N titles after those,
// "Song 1" to "Song N".
//
// Copied data (WM_COPYDATA, logged with its dwData and size as wParam and
// lParam) of the kind 1100, a NUL-terminated UTF-16 text, is added to the
// list as one more entry; any other kind is refused.
//
// Each --tag gives a file's tag (all three read as UTF-8). A tag request
// (WM_USER with the request's address, 3026 with UTF-16 texts, 290 with
// code-page ones) is read from the player's own memory with fields of its
// own width: it answers 1 for a file it holds tags of, writing the value
// (empty for a tag it lacks) into the room, cut to fit with its NUL; else 0.
//
// The track's position (WM_USER 0/105) is --position-ms, the number of
// entries (0/124) --entries, and the bitrate, sample rate and channels
// (1/126, 0/126, 2/126) --format. The volume level (122 asked with -666),
// shuffle (250) and repeat (251) start as --volume, --shuffle and --repeat
// and are kept: a set (122 with 0..255; 252, 253 with 0 or 1) changes what
// the next ask answers, and one outside those changes nothing. A jump (106)
// is answered 0 and moves nothing. Each of these is 0 when left out. wParam
// is compared in its low 32 bits, as a 32-bit player receives a 64-bit
// caller's. With --whole-wparam=1 a player built for 64 bits compares the
// volume question's whole, as a 64-bit player may: a C caller's -666 then
// arrives pointer-sized, and any other value is a volume to set.
//
// The log gets one line per WM_USER, WM_COMMAND or WM_GETTEXT received:
// "message wParam lParam" in decimal, written before the message is answered,
// so a caller whose SendMessage has returned finds its line in the file.
//
// --stall makes the player busy: it takes MS milliseconds before answering
// that message (a write request: after writing the file; WM_GETTEXT: with
// any buffer; a tag request: whatever its address, before reading it), and
// takes no other message meanwhile.
//
// The process ends by itself after --lifetime-ms (60 s by default) so that a
// test that dies cannot leave it behind.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kPlayerClass[] = "Winamp v1.x";
constexpr UINT_PTR kLifetimeTimer = 1;

struct Settings {
  int32_t version = 0x2005;
  int32_t playing = 1;
  int32_t outputTime = 0;
  std::string title;
  int32_t unicodeWindow = 0;
  std::string playlistFrom;  // written to playlistTo on WritePlaylist; empty: write nothing
  std::string playlistTo;
  int32_t playlistIndex = 0;
  int32_t positionMs = 0;
  int32_t entries = 0;
  int32_t bitrate = 0;
  int32_t sampleRate = 0;
  int32_t channels = 0;
  int32_t volume = 0;  // the current level, shuffle and repeat: changed by their sets
  int32_t shuffle = 0;
  int32_t repeat = 0;
  int32_t wholeWParam = 0;
  // From the current entry on.
  std::vector<std::string> entryPaths;
  std::vector<std::string> entryTitles;
  int32_t numberedTitles = 0;
  std::vector<std::string> tags;  // "path|name|value"
  std::string log;
  std::string readyFile;
  UINT lifetimeMs = 60000;
  struct {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD ms = 0;
  } stall;
};

Settings settings;
std::wstring wideTitle;  // the title of a Unicode window
// Their addresses are the answers to QueryEntryPathWide and QueryEntryTitleWide.
std::vector<std::wstring> wideEntryPaths;
std::vector<std::wstring> wideEntryTitles;
std::vector<std::string> codePageEntryPaths;
struct Tag {
  std::wstring path, name, value;
};
std::vector<Tag> wideTags;
HANDLE logFile = INVALID_HANDLE_VALUE;
constexpr size_t kLongestTitle = 1023;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeText(const char* value, std::string* out) {
  if (std::strncmp(value, "hex:", 4) != 0) {
    *out = value;
    return true;
  }
  out->clear();
  for (const char* p = value + 4; *p != '\0'; p += 2) {
    const int high = HexDigit(p[0]);
    const int low = p[1] == '\0' ? -1 : HexDigit(p[1]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

bool DecodeNumber(const char* value, int32_t* out) {
  char* end = nullptr;
  const long long number = std::strtoll(value, &end, 0);
  if (end == value || *end != '\0') return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(number));  // any 32-bit pattern
  return true;
}

bool ParseArgument(const char* argument) {
  const char* equals = std::strchr(argument, '=');
  if (std::strncmp(argument, "--", 2) != 0 || equals == nullptr) return false;
  const std::string name(argument + 2, equals);
  const char* value = equals + 1;
  int32_t lifetime = 0;
  if (name == "version") return DecodeNumber(value, &settings.version);
  if (name == "playing") return DecodeNumber(value, &settings.playing);
  if (name == "output-time") return DecodeNumber(value, &settings.outputTime);
  if (name == "playlist-index") return DecodeNumber(value, &settings.playlistIndex);
  if (name == "position-ms") return DecodeNumber(value, &settings.positionMs);
  if (name == "entries") return DecodeNumber(value, &settings.entries);
  if (name == "volume") return DecodeNumber(value, &settings.volume);
  if (name == "shuffle") return DecodeNumber(value, &settings.shuffle);
  if (name == "repeat") return DecodeNumber(value, &settings.repeat);
  if (name == "whole-wparam") return DecodeNumber(value, &settings.wholeWParam);
  if (name == "format") {
    char end = 0;
    return std::sscanf(value, "%i,%i,%i%c", &settings.bitrate, &settings.sampleRate, &settings.channels, &end) == 3;
  }
  if (name == "title") return DecodeText(value, &settings.title);
  if (name == "unicode-window") return DecodeNumber(value, &settings.unicodeWindow);
  if (name == "playlist-from") return DecodeText(value, &settings.playlistFrom);
  if (name == "playlist-to") return DecodeText(value, &settings.playlistTo);
  if (name == "entry-path") return DecodeText(value, &settings.entryPaths.emplace_back());
  if (name == "entry-title") return DecodeText(value, &settings.entryTitles.emplace_back());
  if (name == "tag") return DecodeText(value, &settings.tags.emplace_back());
  if (name == "numbered-titles") return DecodeNumber(value, &settings.numberedTitles);
  if (name == "log") return DecodeText(value, &settings.log);
  if (name == "ready-file") return DecodeText(value, &settings.readyFile);
  if (name == "stall") {
    unsigned message = 0, wParam = 0, ms = 0;
    long lParam = 0;
    char end = 0;
    if (std::sscanf(value, "%u,%u,%ld,%u%c", &message, &wParam, &lParam, &ms, &end) != 4) return false;
    settings.stall = {message, wParam, lParam, ms};
    return true;
  }
  if (name == "lifetime-ms") {
    if (!DecodeNumber(value, &lifetime) || lifetime <= 0) return false;
    settings.lifetimeMs = static_cast<UINT>(lifetime);
    return true;
  }
  return false;
}

void Log(UINT message, WPARAM wParam, LPARAM lParam) {
  if (logFile == INVALID_HANDLE_VALUE) return;
  char line[80];
  const int length = std::snprintf(line, sizeof line, "%u %u %ld\n", message, static_cast<unsigned>(wParam),
                                   static_cast<long>(lParam));
  DWORD written = 0;
  WriteFile(logFile, line, static_cast<DWORD>(length), &written, nullptr);
}

std::string ReadWhole(const std::string& path) {
  std::string bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

bool IsReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Written as a player writes its playlist: created afresh or truncated, so
// that the file system stamps it with this write's time (a copy would keep
// the source's). A read-only or locked file stays as it was; Windows refuses
// to write a read-only file, Wine run as root does not, so the stand-in
// refuses itself.
LRESULT WritePlaylist() {
  if (settings.playlistFrom.empty() || IsReadOnly(settings.playlistTo)) return settings.playlistIndex;
  const std::string bytes = ReadWhole(settings.playlistFrom);
  HANDLE file = CreateFileA(settings.playlistTo.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  return settings.playlistIndex;
}

// Keeps a set within `highest`, ignoring one outside; a set is answered 0.
LRESULT Set(int32_t* state, uint32_t value, uint32_t highest) {
  if (value <= highest) *state = static_cast<int32_t>(value);
  return 0;
}

// The address of the text kept for the entry at `position`, or 0.
template <typename Text>
LRESULT EntryText(const std::vector<Text>& texts, uint32_t position) {
  const uint32_t index = position - static_cast<uint32_t>(settings.playlistIndex);
  return index < texts.size() ? reinterpret_cast<LRESULT>(texts[index].c_str()) : 0;
}

bool IsTagRequest(UINT message, LPARAM lParam) { return message == WM_USER && (lParam == 3026 || lParam == 290); }

std::wstring Wide(const std::string& text, UINT codePage) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                  static_cast<int>(wide.size())));
  return wide;
}

std::string CodePage(const std::wstring& wide) {
  std::string text(2 * wide.size(), '\0');
  text.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &text[0],
                                  static_cast<int>(text.size()), nullptr, nullptr));
  return text;
}

template <typename Char>
LRESULT CopyText(const std::basic_string<Char>& text, WPARAM capacity, LPARAM buffer) {
  if (capacity == 0) return 0;
  const size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  Char* out = reinterpret_cast<Char*>(buffer);
  std::memcpy(out, text.data(), length * sizeof(Char));
  out[length] = Char{};
  return static_cast<LRESULT>(length);
}

// Reads the request at `address`: path, name, room, room size. A request
// whose memory is gone ends the player, as reading it would.
LRESULT AnswerTagRequest(WPARAM address, bool wide) {
  const auto* fields = reinterpret_cast<const UINT_PTR*>(address);
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(fields, &region, sizeof region) == 0 || region.State != MEM_COMMIT) ExitProcess(9);
  const auto text = [wide](UINT_PTR at) {
    return wide ? std::wstring(reinterpret_cast<const wchar_t*>(at)) : Wide(reinterpret_cast<const char*>(at), CP_ACP);
  };
  const std::wstring path = text(fields[0]), name = text(fields[1]);
  bool held = false;
  std::wstring value;
  for (const Tag& tag : wideTags) {
    held = held || tag.path == path;
    if (tag.path == path && tag.name == name) value = tag.value;
  }
  if (!held) return 0;
  if (wide) CopyText(value, fields[3], fields[2]);
  else CopyText(CodePage(value), fields[3], fields[2]);
  return 1;
}

bool AsksVolume(WPARAM wParam) {
  constexpr INT_PTR kAskVolume = -666;
  return settings.wholeWParam ? wParam == static_cast<WPARAM>(kAskVolume)
                              : static_cast<uint32_t>(wParam) == static_cast<uint32_t>(kAskVolume);
}

// Only the exact questions of the player's interface get their configured
// answer; a message with other parameters gets 0, as from a player that does
// not know it.
LRESULT AnswerUserMessage(WPARAM wParam, LPARAM lParam) {
  const uint32_t w = static_cast<uint32_t>(wParam);
  if (w == 0 && lParam == 0) return settings.version;
  if (w == 0 && lParam == 104) return settings.playing;
  if (w == 0 && lParam == 105) return settings.positionMs;
  if (w == 1 && lParam == 105) return settings.outputTime;
  if (w == 0 && lParam == 120) return WritePlaylist();
  if (AsksVolume(wParam) && lParam == 122) return settings.volume;
  if (lParam == 122) return Set(&settings.volume, w, 255);
  if (w == 0 && lParam == 124) return settings.entries;
  if (w == 0 && lParam == 125) return settings.playlistIndex;
  if (w == 1 && lParam == 126) return settings.bitrate;
  if (w == 0 && lParam == 126) return settings.sampleRate;
  if (w == 2 && lParam == 126) return settings.channels;
  if (w == 0 && lParam == 250) return settings.shuffle;
  if (w == 0 && lParam == 251) return settings.repeat;
  if (lParam == 252) return Set(&settings.shuffle, w, 1);
  if (lParam == 253) return Set(&settings.repeat, w, 1);
  if (lParam == 213) return EntryText(wideEntryTitles, w);
  if (lParam == 214) return EntryText(wideEntryPaths, w);
  if (lParam == 211) return EntryText(codePageEntryPaths, w);
  if (IsTagRequest(WM_USER, lParam)) return AnswerTagRequest(wParam, lParam == 3026);
  return 0;
}

LRESULT CopyTitle(WPARAM capacity, LPARAM buffer) {
  return settings.unicodeWindow ? CopyText(wideTitle, capacity, buffer) : CopyText(settings.title, capacity, buffer);
}

LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER: return AnswerUserMessage(wParam, lParam);
    case WM_GETTEXT: return CopyTitle(wParam, lParam);
    default: return 0;
  }
}

void StallIfAsked(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto& stall = settings.stall;
  if (stall.ms != 0 && message == stall.message && (wParam == stall.wParam || IsTagRequest(message, lParam)) &&
      (message == WM_GETTEXT || lParam == stall.lParam)) {
    Sleep(stall.ms);
  }
}

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER:
    case WM_COMMAND:
    case WM_GETTEXT: {
      Log(message, wParam, lParam);
      // A tag request is read after the stall, from memory that its sender
      // may have given up on meanwhile.
      if (IsTagRequest(message, lParam)) StallIfAsked(message, wParam, lParam);
      const LRESULT answer = Answer(message, wParam, lParam);
      if (!IsTagRequest(message, lParam)) StallIfAsked(message, wParam, lParam);
      return answer;
    }
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      Log(message, data->dwData, static_cast<LPARAM>(data->cbData));
      const bool added = data->dwData == 1100 && data->cbData >= 2 && data->cbData % 2 == 0 &&
                         static_cast<const wchar_t*>(data->lpData)[data->cbData / 2 - 1] == L'\0';
      settings.entries += added ? 1 : 0;
      return added;
    }
    case WM_TIMER:
      if (wParam == kLifetimeTimer) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return settings.unicodeWindow ? DefWindowProcW(window, message, wParam, lParam)
                                    : DefWindowProcA(window, message, wParam, lParam);
  }
}


}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!ParseArgument(argv[i])) {
      std::fprintf(stderr, "standin_player: bad argument '%s'\n", argv[i]);
      return 2;
    }
  }
  if (settings.unicodeWindow) wideTitle = Wide(settings.title, CP_UTF8);
  for (const std::string& path : settings.entryPaths) {
    wideEntryPaths.push_back(Wide(path, CP_UTF8));
    codePageEntryPaths.push_back(CodePage(wideEntryPaths.back()));
  }
  for (const std::string& title : settings.entryTitles) wideEntryTitles.push_back(Wide(title, CP_UTF8));
  for (int32_t n = 1; n <= settings.numberedTitles; ++n) wideEntryTitles.push_back(L"Song " + std::to_wstring(n));
  for (const std::string& tag : settings.tags) {
    const size_t name = tag.find('|'), value = tag.find('|', name + 1);
    if (value == std::string::npos) return 2;
    wideTags.push_back({Wide(tag.substr(0, name), CP_UTF8), Wide(tag.substr(name + 1, value - name - 1), CP_UTF8),
                        Wide(tag.substr(value + 1), CP_UTF8)});
  }
  if ((settings.unicodeWindow ? wideTitle.size() : settings.title.size()) > kLongestTitle) return 2;
  if (!settings.log.empty()) {
    logFile = CreateFileA(settings.log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (logFile == INVALID_HANDLE_VALUE) return 3;
  }

  WNDCLASSA playerClass = {};
  playerClass.lpfnWndProc = PlayerProc;
  playerClass.hInstance = GetModuleHandleA(nullptr);
  playerClass.lpszClassName = kPlayerClass;
  if (RegisterClassA(&playerClass) == 0) return 4;
  HWND window = CreateWindowExA(0, kPlayerClass, "stand-in player", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                200, 100, nullptr, nullptr, playerClass.hInstance, nullptr);
  if (window == nullptr) return 5;
  // A window procedure set through the wide function makes the window a
  // Unicode one, as if its class had been registered with RegisterClassW.
  if (settings.unicodeWindow) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlayerProc));
  if (settings.unicodeWindow && !IsWindowUnicode(window)) return 6;
  SetTimer(window, kLifetimeTimer, settings.lifetimeMs, nullptr);

  if (!settings.readyFile.empty()) {
    HANDLE ready = CreateFileA(settings.readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  }

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
  return 0;
}
