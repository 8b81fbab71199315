// The platform seam on Win32: thin wrappers over USER32, ADVAPI32 and
// KERNEL32, linked into the DLL only.
#include <windows.h>

#include <cstdarg>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace nowplay::platform {
namespace {

HWND AsWindow(Window window) { return static_cast<HWND>(window); }
HKEY AsKey(RegistryKey key) { return static_cast<HKEY>(key); }
HANDLE AsHandle(File file) { return static_cast<HANDLE>(file); }

}  // namespace

Window FindWindowByClass(const char* className) { return FindWindowA(className, nullptr); }

namespace {

// No SMTO_BLOCK: while waiting, the caller's thread still handles what is
// sent to its own windows, as it does in SendMessageA.
constexpr UINT kWaitFlags = SMTO_NORMAL | SMTO_ABORTIFHUNG;

bool SendWithin(Window window, UINT message, WPARAM wParam, LPARAM lParam, uint32_t timeoutMs, DWORD_PTR* answer) {
  return SendMessageTimeoutA(AsWindow(window), message, wParam, lParam, kWaitFlags, timeoutMs, answer) != 0;
}

}  // namespace

bool SendForAddress(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                    uint64_t* answer) {
  DWORD_PTR result = 0;
  // Widened through the signed pointer-sized type, as a C caller's int is.
  const auto widened = static_cast<WPARAM>(static_cast<INT_PTR>(wParam));
  if (!SendWithin(window, message, widened, static_cast<LPARAM>(lParam), timeoutMs, &result)) {
    return false;
  }
  *answer = result;
  return true;
}

bool SendToWindow(Window window, uint32_t message, int32_t wParam, int32_t lParam, uint32_t timeoutMs,
                  int32_t* answer) {
  uint64_t result = 0;
  if (!SendForAddress(window, message, wParam, lParam, timeoutMs, &result)) return false;
  // The player takes 32-bit parameters and answers a 32-bit value on every
  // build; on 64-bit the answer's upper half carries nothing.
  *answer = static_cast<int32_t>(result);
  return true;
}

bool SendAddressToWindow(Window window, uint32_t message, uint64_t address, int32_t lParam, uint32_t timeoutMs,
                         int32_t* answer) {
  DWORD_PTR result = 0;
  if (!SendWithin(window, message, static_cast<WPARAM>(address), static_cast<LPARAM>(lParam), timeoutMs, &result)) {
    return false;
  }
  *answer = static_cast<int32_t>(result);
  return true;
}

bool ReadWindowText(Window window, char* buffer, uint32_t capacity, uint32_t timeoutMs) {
  DWORD_PTR length = 0;
  return SendWithin(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer), timeoutMs, &length);
}

bool ReadWindowTextWide(Window window, char16_t* buffer, uint32_t capacity, uint32_t timeoutMs) {
  DWORD_PTR length = 0;
  return SendMessageTimeoutW(AsWindow(window), WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer), kWaitFlags,
                             timeoutMs, &length) != 0;
}

bool SendCopyData(Window window, uint32_t kind, const void* bytes, uint32_t size, uint32_t timeoutMs,
                  int32_t* answer) {
  COPYDATASTRUCT data = {kind, size, const_cast<void*>(bytes)};
  DWORD_PTR result = 0;
  if (!SendWithin(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), timeoutMs, &result)) return false;
  *answer = static_cast<int32_t>(result);
  return true;
}

uint32_t MillisecondsNow() { return GetTickCount(); }

void FormatReply(char* out, uint32_t capacity, const char* format, ...) {
  // The formatter may write up to kReplyCapacity bytes, more than an older
  // client's buffer holds: it writes into a buffer of its own, and only
  // what fits the client's is copied.
  char formatted[kReplyCapacity];
  va_list arguments;
  va_start(arguments, format);
  const int written = wvsprintfA(formatted, format, arguments);
  va_end(arguments);
  const uint32_t length = written < 0 ? 0 : written < static_cast<int>(capacity) ? written : capacity - 1;
  memcpy(out, formatted, length);
  out[length] = '\0';
}

namespace {

bool WideToUtf8(const wchar_t* text, char* buffer, uint32_t capacity) {
  return WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, static_cast<int>(capacity), nullptr, nullptr) != 0;
}

}  // namespace

bool Utf16ToUtf8(const char16_t* text, char* buffer, uint32_t capacity) {
  return WideToUtf8(reinterpret_cast<const wchar_t*>(text), buffer, capacity);
}

bool Utf16ToCodePage(const char16_t* text, char* buffer, uint32_t capacity) {
  return WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(text), -1, buffer, static_cast<int>(capacity),
                             nullptr, nullptr) != 0;
}

// Through UTF-16, which is what Windows converts between.
bool CodePageToUtf8(const char* text, char* buffer, uint32_t capacity) {
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units == 0) return false;
  std::vector<wchar_t> wide(static_cast<size_t>(units));
  return MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units) != 0 && WideToUtf8(wide.data(), buffer, capacity);
}

bool Utf8ToUtf16(const char* text, char16_t* buffer, uint32_t capacity) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, reinterpret_cast<wchar_t*>(buffer),
                             static_cast<int>(capacity)) != 0;
}

bool CodePageToUtf16(const char* text, char16_t* buffer, uint32_t capacity) {
  return MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(buffer), static_cast<int>(capacity)) !=
         0;
}

bool Utf16ToCodePageExactly(const char16_t* text, char* buffer, uint32_t capacity) {
  BOOL lossy = FALSE;
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text), -1, buffer,
                             static_cast<int>(capacity), nullptr, &lossy) != 0 &&
         !lossy;
}

bool IsLeadByte(char byte) { return IsDBCSLeadByte(static_cast<BYTE>(byte)) != 0; }

void ToUpperCase(char16_t* text, uint32_t length) { CharUpperBuffW(reinterpret_cast<wchar_t*>(text), length); }

AddressWidth LibraryAddressWidth() { return sizeof(void*) == 8 ? AddressWidth::Bits64 : AddressWidth::Bits32; }

namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);

// A function of KERNEL32 that the oldest systems the 32-bit library loads
// on do not have, looked up when needed: importing it would keep the
// library from loading there.
template <typename Function>
Function FindInKernel(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

// Missing on those systems, which are all 32-bit.
IsWow64ProcessFunction FindIsWow64Process() { return FindInKernel<IsWow64ProcessFunction>("IsWow64Process"); }

// Whether `process` is a 32-bit one on 64-bit Windows; nothing when that
// cannot be asked.
std::optional<bool> RunsUnderWow64(IsWow64ProcessFunction isWow64Process, HANDLE process) {
  BOOL wow64 = FALSE;
  if (isWow64Process == nullptr || !isWow64Process(process, &wow64)) return std::nullopt;
  return wow64 != FALSE;
}

// The limited right came with Windows Vista (6.0); before it, only the full
// one lets a process's width be asked.
DWORD QueryRight() {
  return LOBYTE(LOWORD(GetVersion())) >= 6 ? PROCESS_QUERY_LIMITED_INFORMATION : PROCESS_QUERY_INFORMATION;
}

DWORD WindowProcessId(Window window) {
  DWORD id = 0;
  return GetWindowThreadProcessId(AsWindow(window), &id) != 0 ? id : 0;
}

// The process opened with `rights` and, where both widths run, the right to
// ask its width, which `width` receives.
HANDLE OpenWithWidth(DWORD id, DWORD rights, AddressWidth* width) {
  const IsWow64ProcessFunction isWow64Process = FindIsWow64Process();
  // On 32-bit Windows every process is 32-bit, and its width need not be
  // asked; the 64-bit library runs on 64-bit Windows only.
  const bool bothWidths = sizeof(void*) == 8 || RunsUnderWow64(isWow64Process, GetCurrentProcess()).value_or(false);
  HANDLE process = OpenProcess(rights | (bothWidths ? QueryRight() : 0), FALSE, id);
  if (process == nullptr) return nullptr;
  const std::optional<bool> thirtyTwoBit = bothWidths ? RunsUnderWow64(isWow64Process, process) : true;
  if (!thirtyTwoBit) {
    CloseHandle(process);
    return nullptr;
  }
  *width = *thirtyTwoBit ? AddressWidth::Bits32 : AddressWidth::Bits64;
  return process;
}

}  // namespace

Process OpenWindowProcess(Window window, AddressWidth* width) {
  const DWORD id = WindowProcessId(window);
  if (id == 0) return nullptr;
  if (width == nullptr) return OpenProcess(PROCESS_VM_READ, FALSE, id);
  return OpenWithWidth(id, PROCESS_VM_READ, width);
}

Process OpenWindowProcessForRequests(Window window, AddressWidth* width) {
  const DWORD id = WindowProcessId(window);
  if (id == 0) return nullptr;
  return OpenWithWidth(id, PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, width);
}

bool ReadProcessBytes(Process process, uint64_t address, void* buffer, uint32_t bytes) {
  if (address > UINTPTR_MAX - bytes) return false;
  SIZE_T got = 0;
  return ReadProcessMemory(AsHandle(process), reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), buffer,
                           bytes, &got) &&
         got == bytes;
}

namespace {

void* AsAddress(uint64_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }

}  // namespace

// Windows 95, 98 and Me cannot allocate memory in another process, and do
// not have the two functions.
uint64_t AllocateProcessMemory(Process process, uint32_t bytes) {
  using Allocate = LPVOID(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD, DWORD);
  const auto allocate = FindInKernel<Allocate>("VirtualAllocEx");
  if (allocate == nullptr) return 0;
  return reinterpret_cast<uintptr_t>(allocate(AsHandle(process), nullptr, bytes, MEM_COMMIT | MEM_RESERVE,
                                              PAGE_READWRITE));
}

bool WriteProcessBytes(Process process, uint64_t address, const void* buffer, uint32_t bytes) {
  if (address > UINTPTR_MAX - bytes) return false;
  SIZE_T written = 0;
  return WriteProcessMemory(AsHandle(process), AsAddress(address), buffer, bytes, &written) && written == bytes;
}

void FreeProcessMemory(Process process, uint64_t address) {
  using Free = BOOL(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD);
  if (const auto free = FindInKernel<Free>("VirtualFreeEx")) {
    free(AsHandle(process), AsAddress(address), 0, MEM_RELEASE);
  }
}

void CloseProcess(Process process) { CloseHandle(AsHandle(process)); }

RegistryKey OpenClassesRootKey(const char* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subkey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return nullptr;
  return key;
}

bool QueryDefaultValue(RegistryKey key, char* buffer, uint32_t* size) {
  DWORD bytes = *size;
  const LONG result =
      RegQueryValueExA(AsKey(key), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &bytes);
  *size = bytes;
  return result == ERROR_SUCCESS;
}

void CloseRegistryKey(RegistryKey key) { RegCloseKey(AsKey(key)); }


File OpenForReading(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool ReadBytes(File file, char* buffer, uint32_t capacity, uint32_t* got) {
  DWORD bytes = 0;
  const BOOL ok = ReadFile(AsHandle(file), buffer, capacity, &bytes, nullptr);
  *got = ok ? bytes : 0;
  return ok != FALSE;
}

void CloseFile(File file) { CloseHandle(AsHandle(file)); }

bool FullPath(const char* path, char* buffer, uint32_t capacity) {
  const DWORD length = GetFullPathNameA(path, capacity, buffer, nullptr);
  return length != 0 && length < capacity;
}

namespace {

FileStamp StampOf(const FILETIME& lastWrite, DWORD sizeHigh, DWORD sizeLow) {
  return {(uint64_t{lastWrite.dwHighDateTime} << 32) | lastWrite.dwLowDateTime, (uint64_t{sizeHigh} << 32) | sizeLow};
}

}  // namespace

bool ReadFileStamp(File file, FileStamp* stamp) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(AsHandle(file), &info)) return false;
  *stamp = StampOf(info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow);
  return true;
}

namespace {

using GetFileAttributesExFunction = BOOL(WINAPI*)(LPCSTR, GET_FILEEX_INFO_LEVELS, LPVOID);

// What Windows 95, which lacks GetFileAttributesExA, can tell of a path
// without opening it: the directory entry that matches it. A wildcard
// would match some other file.
bool ReadDirectoryEntry(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  if (strchr(path, '*') != nullptr || strchr(path, '?') != nullptr) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) {
    // The search's own word for "none".
    if (GetLastError() == ERROR_NO_MORE_FILES) SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  FindClose(search);
  data->dwFileAttributes = found.dwFileAttributes;
  data->ftLastWriteTime = found.ftLastWriteTime;
  data->nFileSizeHigh = found.nFileSizeHigh;
  data->nFileSizeLow = found.nFileSizeLow;
  return true;
}

bool ReadAttributes(const char* path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  const auto getAttributes = FindInKernel<GetFileAttributesExFunction>("GetFileAttributesExA");
  return getAttributes != nullptr ? getAttributes(path, GetFileExInfoStandard, data) != 0
                                  : ReadDirectoryEntry(path, data);
}

}  // namespace

// One look-up by path, without opening the file: opening costs far more,
// and the client pays it on every call.
PathState StampAtPath(const char* path, FileStamp* stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!ReadAttributes(path, &data)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathState::Absent : PathState::Unknown;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return PathState::Unknown;
  *stamp = StampOf(data.ftLastWriteTime, data.nFileSizeHigh, data.nFileSizeLow);
  return PathState::File;
}

bool ReadSettingsValue(const char* path, const char* section, const char* key, char* buffer, uint32_t capacity) {
  // A value cut to fit comes back capacity - 1 characters long.
  const DWORD length = GetPrivateProfileStringA(section, key, "", buffer, capacity, path);
  return length > 0 && length + 1 < capacity;
}

bool ExpandEnvironment(const char* text, char* buffer, uint32_t capacity) {
  const DWORD needed = ExpandEnvironmentStringsA(text, buffer, capacity);
  return needed != 0 && needed <= capacity;
}

bool ShellFolderPath(int folder, char* buffer, uint32_t capacity) {
  HMODULE shell = LoadLibraryA("shell32.dll");
  if (shell == nullptr) return false;
  using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
  const auto getFolderPath =
      reinterpret_cast<GetFolderPath>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathA")));
  constexpr DWORD kCurrentPath = 0;  // SHGFP_TYPE_CURRENT
  char path[MAX_PATH];
  const bool found = getFolderPath != nullptr && getFolderPath(nullptr, folder, nullptr, kCurrentPath, path) == S_OK;
  FreeLibrary(shell);
  if (!found || lstrlenA(path) + 1 > static_cast<int>(capacity)) return false;
  lstrcpyA(buffer, path);
  return true;
}

namespace {

// Round to nearest, 53-bit precision, every exception masked: what Windows
// gives a new thread, and what the library's arithmetic is written for.
constexpr uint16_t kDefaultX87Control = 0x027F;
constexpr uint32_t kDefaultMxcsr = 0x1F80;

// The saved words: fnstenv's 28 bytes (control, status and tag words and
// the last instruction's addresses), then MXCSR.
constexpr int kMxcsrWord = 7;

}  // namespace

FloatingPointEnvironment EnterDefaultFloatingPoint() {
  FloatingPointEnvironment caller{};
  // fnclex drops the caller's pending flags for the while, so that nothing
  // of theirs can fire in here; fldenv puts them back.
  asm volatile("fnstenv %0\n\tfnclex\n\tfldcw %1" : "=m"(caller.saved) : "m"(kDefaultX87Control));
#if defined(__SSE__)
  // The 32-bit DLL does its arithmetic on the x87 alone and leaves MXCSR
  // untouched, so it still runs on processors without SSE.
  asm volatile("stmxcsr %0\n\tldmxcsr %1" : "=m"(caller.saved[kMxcsrWord]) : "m"(kDefaultMxcsr));
#endif
  return caller;
}

void LeaveDefaultFloatingPoint(const FloatingPointEnvironment& caller) {
  asm volatile("fldenv %0" : : "m"(caller.saved));
#if defined(__SSE__)
  asm volatile("ldmxcsr %0" : : "m"(caller.saved[kMxcsrWord]));
#endif
}

}  // namespace nowplay::platform
