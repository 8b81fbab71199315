// The floor for the per-call benchmark: a DLL with the library's exports
// that sends the same messages straight through USER32, reads the current
// entry's title and path from the player's memory with ReadProcessMemory or
// the playlist with ReadFile, with no C runtime at all (no start-up, no
// library). It answers the common cases only; it is a yardstick, not a
// second implementation.
#include <windows.h>

namespace {

HWND player;
// mIRC 7 and later read the replies as UTF-8.
bool utf8Client;

// Bounded as the library's messages are; the answer is 0 when none came.
LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(player, message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG, 3000, &answer);
  return static_cast<LRESULT>(answer);
}

// 0 ready, 1 no player, 2 too old, 3 not playing.
int Check() {
  player = FindWindowA("Winamp v1.x", nullptr);
  if (player == nullptr) return 1;
  if (static_cast<int>(Send(WM_USER, 0, 0)) < 0x2005) return 2;
  return Send(WM_USER, 0, 104) == 1 ? 0 : 3;
}

// Check() for a procedure that runs on a stopped or paused player too.
int CheckStoppedToo() {
  const int status = Check();
  return status == 3 ? 0 : status;
}

int Refuse(char* data, int status) {
  wsprintfA(data, "ERR %i", status);
  return 3;
}

int Press(char* data, WPARAM button) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  Send(WM_COMMAND, button, 0);
  return 3;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The argument between its blanks: 0 when there is none, 1 for "N", "+N" or
// "-N" (held at 10^8, more than any of them takes) in `value`, -1 for any
// other.
int ReadNumber(const char* text, int* value, bool* step) {
  while (IsBlank(*text)) ++text;
  if (*text == '\0') return 0;
  const char sign = *text;
  *step = sign == '+' || sign == '-';
  if (*step) ++text;
  const char* digits = text;
  int n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) n = n < 10000000 ? n * 10 + (*text - '0') : 100000000;
  if (text == digits) return -1;
  while (IsBlank(*text)) ++text;
  if (*text != '\0') return -1;
  *value = sign == '-' ? -n : n;
  return 1;
}

int PercentOfLevel(int level) {
  level = level < 0 ? 0 : level > 255 ? 255 : level;
  return (level * 100 + 127) / 255;
}

// Asks (250 / 251) or sets (252 / 253) a switch: "", "on", "1", "off", "0"
// or "toggle".
int Switch(char* data, LPARAM ask, LPARAM set) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const char* text = data;
  while (IsBlank(*text)) ++text;
  int length = lstrlenA(text);
  while (length > 0 && IsBlank(text[length - 1])) --length;
  char word[8];
  if (length >= static_cast<int>(sizeof word)) return Refuse(data, 4);
  lstrcpynA(word, text, length + 1);
  int on;
  if (length == 0) {
    on = Send(WM_USER, 0, ask) != 0;
  } else if (!lstrcmpA(word, "1") || !lstrcmpiA(word, "on")) {
    on = 1;
  } else if (!lstrcmpA(word, "0") || !lstrcmpiA(word, "off")) {
    on = 0;
  } else if (!lstrcmpiA(word, "toggle")) {
    on = Send(WM_USER, 0, ask) == 0;
  } else {
    return Refuse(data, 4);
  }
  if (length != 0) Send(WM_USER, on, set);
  wsprintfA(data, "%i", on);
  return 3;
}

// The directory of the quoted program in the play command, plus the name.
__attribute__((noinline)) bool PlaylistPath(char* path) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "Winamp.File\\shell\\Play\\command", 0, KEY_QUERY_VALUE, &key)) return false;
  char value[1024];
  DWORD size = sizeof value - 1;
  const LONG read = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return false;
  value[size] = '\0';
  const char* program = value;
  while (*program == '"') ++program;
  int length = 0, directory = -1;
  for (; program[length] != '\0' && program[length] != '"'; ++length) {
    if (program[length] == '\\') directory = length + 1;
  }
  if (directory < 0) return false;
  for (int i = 0; i < directory; ++i) path[i] = program[i];
  lstrcpyA(path + directory, "WINAMP.m3u");
  return true;
}

// The line of the entry with the given index; CR LF read as LF. Frames stay
// below a page: there is no runtime to probe the stack.
__attribute__((noinline)) void FindEntry(HANDLE file, int index, char* line) {
  char chunk[2048];
  DWORD got = 0, at = 0;
  int entry = 0, length = 0;
  bool comment = false, atLineStart = true;
  line[0] = '\0';
  for (;;) {
    if (at == got) {
      if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr) || got == 0) break;
      at = 0;
    }
    const char c = chunk[at++];
    if (c == '\r') continue;
    if (atLineStart) {
      comment = c == '#';
      atLineStart = false;
      length = 0;
    }
    if (!comment && entry == index && length < 2094) line[length++] = c;
    if (c != '\n') continue;
    atLineStart = true;
    if (comment) continue;
    if (entry++ == index) break;
  }
  line[length] = '\0';
}

}  // namespace

extern "C" {

BOOL WINAPI ReferenceEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }

struct LoadInfo {
  DWORD hostVersion;
  HWND hostWindow;
  BOOL keepLoaded;
};

void __stdcall LoadDll(LoadInfo* info) {
  utf8Client = (info->hostVersion & 0xFFFF) >= 7;
  info->keepLoaded = 0;
}
int __stdcall UnloadDll(int) { return 1; }

#define PROCEDURE(name) int __stdcall name(HWND, HWND, char* data, char*, BOOL, BOOL)

PROCEDURE(TRACKLAST) { return Press(data, 40044); }
PROCEDURE(TRACKPLAY) { return Press(data, 40045); }
PROCEDURE(TRACKPAUSE) { return Press(data, 40046); }
PROCEDURE(TRACKSTOP) { return Press(data, 40047); }
PROCEDURE(TRACKNEXT) { return Press(data, 40048); }

// The title in the client's text: the wide read converted to UTF-8 for a
// UTF-8 client. The buffers are static, to keep every frame below a page.
char title[3 * 1023 + 1];
wchar_t wideTitle[1024];

__attribute__((noinline)) void ReadTitle() {
  title[0] = '\0';
  if (!utf8Client) {
    Send(WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(title));
    return;
  }
  wideTitle[0] = L'\0';
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(player, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(wideTitle), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                      3000, &answer);
  WideCharToMultiByte(CP_UTF8, 0, wideTitle, -1, title, sizeof title, nullptr, nullptr);
}

// The text at `address` in the player's process (an entry's path or title):
// opened with the rights the library asks for (the 32-bit one on 64-bit
// Windows also needs to ask the player's width), read once up to the end of
// the page the text starts on (a text that goes on past it is not this
// floor's case), and converted for the client into fromPlayer.
char fromPlayer[3 * 2048 + 1];

__attribute__((noinline)) bool TextFromPlayer(LRESULT address) {
  if (address == 0 || address == 1) return false;
  static wchar_t text[2048];
  DWORD id = 0;
  GetWindowThreadProcessId(player, &id);
  constexpr DWORD kRights = sizeof(void*) == 8 ? PROCESS_VM_READ : PROCESS_VM_READ | PROCESS_QUERY_LIMITED_INFORMATION;
  HANDLE process = OpenProcess(kRights, FALSE, id);
  if (process == nullptr) return false;
  const UINT_PTR at = static_cast<UINT_PTR>(address);
  const SIZE_T bytes = 4096 - at % 4096;
  SIZE_T got = 0;
  const bool read = ReadProcessMemory(process, reinterpret_cast<const void*>(at), text, bytes, &got) && got == bytes;
  CloseHandle(process);
  if (!read) return false;
  text[bytes / 2 - 1] = L'\0';
  return WideCharToMultiByte(utf8Client ? CP_UTF8 : CP_ACP, 0, text, -1, fromPlayer, sizeof fromPlayer, nullptr,
                             nullptr) > 1;
}

// The current entry's title as the player's list gives it, into
// fromPlayer; its position, or -1 where the player gives none.
int ListedTitle() {
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  return position >= 0 && TextFromPlayer(Send(WM_USER, position, 213)) ? position : -1;
}

PROCEDURE(FILEINFO) {
  if (const int status = Check()) return Refuse(data, status);
  const int length = static_cast<int>(Send(WM_USER, 1, 105));
  if (const int position = ListedTitle(); position >= 0) {
    wsprintfA(data, "%i %i", length, position + 1);
    return 3;
  }
  ReadTitle();
  char* lead = title;
  while (*lead == '.') ++lead;
  char* end = lead;
  while (*end != '\0' && *end != '.') ++end;
  *end = '\0';
  wsprintfA(data, "%i %s", length, lead);
  return 3;
}

PROCEDURE(DISPNAME) {
  if (const int status = Check()) return Refuse(data, status);
  if (ListedTitle() >= 0) {
    wsprintfA(data, " %s ", fromPlayer);
    return 3;
  }
  ReadTitle();
  char* part = title;
  while (*part != '\0' && *part != '.') ++part;
  if (*part != '\0') ++part;
  char* lastDash = nullptr;
  for (char* p = part; *p != '\0'; ++p) {
    if (*p == '-') lastDash = p;
  }
  if (lastDash != nullptr) *lastDash = '\0';
  wsprintfA(data, "%s", part);
  return 3;
}

HANDLE OpenShared(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool SameStamp(const FILETIME& time, DWORD sizeLow, const BY_HANDLE_FILE_INFORMATION& info) {
  return time.dwLowDateTime == info.ftLastWriteTime.dwLowDateTime &&
         time.dwHighDateTime == info.ftLastWriteTime.dwHighDateTime && sizeLow == info.nFileSizeLow;
}

// The places the player may write to: the settings folder paths.ini names
// (taken here only as an absolute path), the virtual store's copy of the
// program folder, beside the program. The buffers are static, to keep every
// frame below a page.
constexpr int kPlaces = 3;
struct Places {
  char path[kPlaces][1024];
  int count;
};
Places places;

__attribute__((noinline)) void FindPlaces(const char* besideProgram) {
  const int name = lstrlenA(besideProgram) - lstrlenA("WINAMP.m3u");
  static char folder[1024], ini[1024], inidir[1024], local[1024];
  lstrcpynA(folder, besideProgram, name + 1);
  wsprintfA(ini, "%spaths.ini", folder);
  if (GetPrivateProfileStringA("Winamp", "inidir", "", inidir, sizeof inidir, ini) > 0 && inidir[1] == ':') {
    wsprintfA(places.path[places.count++], "%s\\WINAMP.m3u", inidir);
  }
  if (ExpandEnvironmentStringsA("%LOCALAPPDATA%", local, sizeof local) && local[0] != '%') {
    wsprintfA(places.path[places.count++], "%s\\VirtualStore%sWINAMP.m3u", local, folder + 2);
  }
  lstrcpyA(places.path[places.count++], besideProgram);
}

// The code page's text as UTF-8, through UTF-16.
__attribute__((noinline)) const char* InUtf8(const char* text) {
  static wchar_t wide[2096];
  static char utf8[3 * 2096];
  utf8[0] = '\0';
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 2096)) {
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  }
  return utf8;
}

// The path the player answers from its memory; else the playlist file, of
// which only a file that the player wrote during the call (it appeared, or
// its stamp changed) and that did not change while it was read is read.
PROCEDURE(FILENAME) {
  if (const int status = Check()) return Refuse(data, status);
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  if (position < 0) {
    data[0] = '\0';
    return 3;
  }
  if (TextFromPlayer(Send(WM_USER, position, 214))) {
    wsprintfA(data, "%s\n", fromPlayer);
    return 3;
  }
  char besideProgram[1024];
  char line[2096];
  line[0] = '\0';
  places.count = 0;
  if (PlaylistPath(besideProgram)) FindPlaces(besideProgram);
  WIN32_FILE_ATTRIBUTE_DATA before[kPlaces];
  bool existed[kPlaces];
  for (int i = 0; i < places.count; ++i) {
    existed[i] = GetFileAttributesExA(places.path[i], GetFileExInfoStandard, &before[i]) != FALSE;
  }
  const int index = places.count > 0 ? static_cast<int>(Send(WM_USER, 0, 120)) : -1;
  for (int i = 0; i < places.count; ++i) {
    HANDLE file = OpenShared(places.path[i]);
    if (file == INVALID_HANDLE_VALUE) continue;
    BY_HANDLE_FILE_INFORMATION after, read;
    const bool rewritten = GetFileInformationByHandle(file, &after) &&
                           (!existed[i] || !SameStamp(before[i].ftLastWriteTime, before[i].nFileSizeLow, after));
    if (rewritten && index >= 0) FindEntry(file, index, line);
    if (rewritten && !(GetFileInformationByHandle(file, &read) && SameStamp(after.ftLastWriteTime, after.nFileSizeLow, read))) {
      line[0] = '\0';
    }
    CloseHandle(file);
    if (rewritten) break;
  }
  wsprintfA(data, "%s", utf8Client ? InUtf8(line) : line);
  return 3;
}

PROCEDURE(PLAYLIST) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  const int count = static_cast<int>(Send(WM_USER, 0, 124));
  wsprintfA(data, "%i %i", count == 0 ? 0 : position + 1, count);
  return 3;
}

PROCEDURE(TRACKFORMAT) {
  if (const int status = Check()) return Refuse(data, status);
  const int bitrate = static_cast<int>(Send(WM_USER, 1, 126));
  const int sampleRate = static_cast<int>(Send(WM_USER, 0, 126));
  const int channels = static_cast<int>(Send(WM_USER, 2, 126));
  wsprintfA(data, "%i %i %i", bitrate, sampleRate, channels);
  return 3;
}

PROCEDURE(TRACKTIME) {
  if (const int status = Check()) return Refuse(data, status);
  const int ms = static_cast<int>(Send(WM_USER, 0, 105));
  const int length = static_cast<int>(Send(WM_USER, 1, 105));
  wsprintfA(data, "%i %i", ms < 0 ? -1 : ms / 1000, length);
  return 3;
}

// 64-bit sums only: 32-bit code has no runtime for a 64-bit division.
PROCEDURE(TRACKSEEK) {
  if (const int status = Check()) return Refuse(data, status);
  int seconds = 0;
  bool step = false;
  if (ReadNumber(data, &seconds, &step) != 1) return Refuse(data, 4);
  long long target = seconds * 1000LL;
  if (step) {
    const int at = static_cast<int>(Send(WM_USER, 0, 105));
    if (at > 0) target += at;
  }
  target = target < 0 ? 0 : target > 0x7FFFFFFF ? 0x7FFFFFFF : target;
  Send(WM_USER, static_cast<WPARAM>(target), 106);
  return 3;
}

PROCEDURE(VOLUME) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  int percent = 0;
  bool step = false;
  const int argument = ReadNumber(data, &percent, &step);
  if (argument < 0) return Refuse(data, 4);
  int level = 0;
  if (argument == 0 || step) level = static_cast<int>(Send(WM_USER, static_cast<WPARAM>(-666), 122));  // ask
  if (argument == 1) {
    percent += step ? PercentOfLevel(level) : 0;
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    level = (percent * 255 + 50) / 100;
    Send(WM_USER, level, 122);
  }
  wsprintfA(data, "%i", PercentOfLevel(level));
  return 3;
}

// Any entry: here the current one only, from the player's memory.
int Entry(char* data, LPARAM question) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  Send(WM_USER, 0, 124);
  data[0] = '\0';
  if (position >= 0 && TextFromPlayer(Send(WM_USER, position, question))) wsprintfA(data, "%s", fromPlayer);
  return 3;
}

// Tags of the current entry's file: its path and each request in one block
// of the player's memory, the process opened once with the rights to
// allocate, write and read and to ask its width; the block allocated, each
// request written, asked for (3026) and its room read back, and the block
// freed at the end.
struct Requests {
  HANDLE process;
  unsigned char* block;
  int field, room, name;
  bool usable;
};
unsigned char request[6240];
wchar_t value[1025];

__attribute__((noinline)) void Put(unsigned char* at, const void* from, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<const unsigned char*>(from)[i];
}

// The path of the entry at `position` into the request, after the name's
// room; the block allocated.
__attribute__((noinline)) Requests OpenRequests(int position) {
  Requests requests{};
  const LRESULT pathAt = position >= 0 ? Send(WM_USER, position, 214) : 0;
  DWORD id = 0;
  GetWindowThreadProcessId(player, &id);
  requests.process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ |
                                 PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  BOOL wow64 = FALSE;
  // The 32-bit library makes no request of a 64-bit player.
  if (pathAt <= 1 || requests.process == nullptr || !IsWow64Process(requests.process, &wow64) ||
      (sizeof(void*) == 4 && !wow64)) {
    return requests;
  }
  requests.field = wow64 || sizeof(void*) == 4 ? 4 : 8;
  requests.room = 4 * requests.field;
  requests.name = requests.room + 2048;
  const UINT_PTR pathBytes = 4096 - static_cast<UINT_PTR>(pathAt) % 4096;
  SIZE_T got = 0;
  ReadProcessMemory(requests.process, reinterpret_cast<const void*>(pathAt), request + requests.name + 64, pathBytes,
                    &got);
  requests.block = static_cast<unsigned char*>(
      VirtualAllocEx(requests.process, nullptr, sizeof request, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  requests.usable = requests.block != nullptr;
  return requests;
}

// The tag `name` (`length` characters) into `value`.
__attribute__((noinline)) void AskTag(const Requests& requests, const char* name, int length) {
  value[0] = value[1024] = L'\0';
  if (!requests.usable) return;
  for (int i = 0; i < length; ++i) request[requests.name + 2 * i] = name[i], request[requests.name + 2 * i + 1] = 0;
  request[requests.name + 2 * length] = request[requests.name + 2 * length + 1] = 0;
  for (int i = requests.room; i < requests.name; ++i) request[i] = 0;
  unsigned char* const block = requests.block;
  const UINT_PTR fields[4] = {reinterpret_cast<UINT_PTR>(block + requests.name + 64),
                              reinterpret_cast<UINT_PTR>(block + requests.name),
                              reinterpret_cast<UINT_PTR>(block + requests.room), 1024};
  for (int i = 0; i < 4; ++i) Put(request + i * requests.field, &fields[i], requests.field);
  int end = requests.name + 64;
  while (end + 1 < static_cast<int>(sizeof request) && (request[end] != 0 || request[end + 1] != 0)) end += 2;
  WriteProcessMemory(requests.process, block, request, end + 2, nullptr);
  if (Send(WM_USER, reinterpret_cast<WPARAM>(block), 3026) != 0) {
    ReadProcessMemory(requests.process, block + requests.room, value, 2048, nullptr);
  }
}

void CloseRequests(const Requests& requests) {
  if (requests.block != nullptr) VirtualFreeEx(requests.process, requests.block, 0, MEM_RELEASE);
  if (requests.process != nullptr) CloseHandle(requests.process);
}

// The argument is the tag's name, taken as it is.
PROCEDURE(TAG) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  Send(WM_USER, 0, 124);
  const Requests requests = OpenRequests(position);
  AskTag(requests, data, lstrlenA(data));
  CloseRequests(requests);
  WideCharToMultiByte(utf8Client ? CP_UTF8 : CP_ACP, 0, value, -1, fromPlayer, sizeof fromPlayer, nullptr, nullptr);
  wsprintfA(data, "%s", fromPlayer);
  return 3;
}

// "m:ss", or "h:mm:ss" from an hour on, at `out`; empty for -1. Its end.
char* Duration(char* out, int seconds) {
  if (seconds < 0) return out;
  if (seconds >= 3600) return out + wsprintfA(out, "%i:%02i:%02i", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return out + wsprintfA(out, "%i:%02i", seconds / 60, seconds % 60);
}

bool Named(const char* name, int length, const char* known) {
  return lstrlenA(known) == length &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, length, known, length) == CSTR_EQUAL;
}

// The template filled in: the fields of the first example (elapsed, length,
// bitrate, and any other name a tag), each section dropped whose fields
// are all empty. A template not well formed is not this floor's case.
char line[3 * 2048];

PROCEDURE(NOWPLAYING) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  static char text[1024];
  lstrcpynA(text, data, sizeof text);
  const int position = static_cast<int>(Send(WM_USER, 0, 125));
  Requests requests{};
  bool opened = false;
  int sectionStart[16], depth = 0;
  bool valued[16] = {};
  char* out = line;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '[') {
      sectionStart[++depth] = static_cast<int>(out - line);
      valued[depth] = false;
    } else if (*c == ']') {
      if (!valued[depth]) out = line + sectionStart[depth];
      --depth;
      valued[depth] = valued[depth] || valued[depth + 1];
    } else if (*c != '%') {
      *out++ = *c;
    } else {
      const char* name = ++c;
      while (*c != '%') ++c;
      const int length = static_cast<int>(c - name);
      char* const from = out;
      if (Named(name, length, "elapsed")) {
        const int ms = static_cast<int>(Send(WM_USER, 0, 105));
        out = Duration(out, ms < 0 ? -1 : ms / 1000);
      } else if (Named(name, length, "length")) {
        out = Duration(out, static_cast<int>(Send(WM_USER, 1, 105)));
      } else if (Named(name, length, "bitrate")) {
        out += wsprintfA(out, "%i", static_cast<int>(Send(WM_USER, 1, 126)));
      } else {
        if (!opened) requests = OpenRequests(position), opened = true;
        AskTag(requests, name, length);
        out += WideCharToMultiByte(utf8Client ? CP_UTF8 : CP_ACP, 0, value, -1, out, 3 * 1024, nullptr, nullptr) - 1;
      }
      valued[depth] = valued[depth] || out != from;
    }
  }
  *out = '\0';
  CloseRequests(requests);
  // The song is the same once every field is in: the position again.
  Send(WM_USER, 0, 125);
  wsprintfA(data, "%s", line);
  return 3;
}

PROCEDURE(ENTRYFILE) { return Entry(data, 214); }
PROCEDURE(ENTRYNAME) { return Entry(data, 213); }
PROCEDURE(REPEAT) { return Switch(data, 251, 253); }
PROCEDURE(SHUFFLE) { return Switch(data, 250, 252); }

}  // extern "C"

extern "C" {

// Every entry's name from the player's memory, the process opened once, and
// each word looked for in it, both in upper case as Windows maps it; as
// many numbers as fit.
wchar_t words[1024], name[2048];
char numbers[1100];

__attribute__((noinline)) bool HoldsEveryWord(const wchar_t* text, int wordsLength) {
  for (int start = 0; start < wordsLength;) {
    while (start < wordsLength && (words[start] == L' ' || words[start] == L'\t')) ++start;
    int end = start;
    while (end < wordsLength && words[end] != L' ' && words[end] != L'\t') ++end;
    if (end == start) break;
    bool found = false;
    for (const wchar_t* at = text; *at != L'\0' && !found; ++at) {
      int i = 0;
      while (start + i < end && at[i] == words[start + i]) ++i;
      found = start + i == end;
    }
    if (!found) return false;
    start = end;
  }
  return true;
}

PROCEDURE(FIND) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const int wordsLength =
      MultiByteToWideChar(utf8Client ? CP_UTF8 : CP_ACP, 0, data, -1, words, sizeof words / sizeof *words) - 1;
  CharUpperBuffW(words, static_cast<DWORD>(wordsLength));
  const int entries = static_cast<int>(Send(WM_USER, 0, 124));
  DWORD id = 0;
  GetWindowThreadProcessId(player, &id);
  constexpr DWORD kRights = sizeof(void*) == 8 ? PROCESS_VM_READ : PROCESS_VM_READ | PROCESS_QUERY_LIMITED_INFORMATION;
  HANDLE process = OpenProcess(kRights, FALSE, id);
  int matches = 0, length = 0;
  for (int position = 0; position < entries; ++position) {
    const UINT_PTR at = static_cast<UINT_PTR>(Send(WM_USER, position, 213));
    const SIZE_T bytes = 4096 - at % 4096;
    SIZE_T got = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(at), name, bytes, &got) || got != bytes) continue;
    name[bytes / 2 - 1] = L'\0';
    CharUpperW(name);
    if (!HoldsEveryWord(name, wordsLength)) continue;
    ++matches;
    if (length < 1012) length += wsprintfA(numbers + length, " %i", position + 1);
  }
  CloseHandle(process);
  wsprintfA(data, "%i%s", matches, numbers);
  numbers[0] = '\0';
  return 3;
}

// The text in UTF-16 as copied data, the count before and after.
PROCEDURE(ADD) {
  if (const int status = CheckStoppedToo()) return Refuse(data, status);
  const int before = static_cast<int>(Send(WM_USER, 0, 124));
  const int units = MultiByteToWideChar(utf8Client ? CP_UTF8 : CP_ACP, 0, data, -1, words, 1024);
  COPYDATASTRUCT copied = {1100, static_cast<DWORD>(2 * units), words};
  Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copied));
  const int after = static_cast<int>(Send(WM_USER, 0, 124));
  wsprintfA(data, "%i %i", before + 1, after);
  return 3;
}

}  // extern "C"
