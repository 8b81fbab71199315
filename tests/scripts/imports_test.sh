#!/usr/bin/env bash
# Every function the DLL imports is one that the oldest systems it loads on
# have: Windows 95 and NT 4.0 for the 32-bit build, XP x64 for the 64-bit
# one, whose KERNEL32 has all that 95's has. The loader refuses the whole
# DLL over one missing import; a newer function is looked up when needed.
#
#   imports_test.sh OBJDUMP DLL
set -euo pipefail
allowed="
ADVAPI32.dll: RegCloseKey RegOpenKeyExA RegQueryValueExA
KERNEL32.dll: CloseHandle CreateEventA CreateFileA CreateSemaphoreW CreateThread DeleteCriticalSection
  EnterCriticalSection ExpandEnvironmentStringsA FindClose FindFirstFileA FreeLibrary FreeLibraryAndExitThread
  GetCurrentProcess GetCurrentThreadId GetFileInformationByHandle GetFullPathNameA GetLastError
  GetModuleFileNameA GetModuleHandleA GetPrivateProfileStringA GetProcAddress GetSystemDirectoryA
  GetSystemTimeAsFileTime GetTickCount GetVersion InitializeCriticalSection IsDBCSLeadByte LeaveCriticalSection
  LoadLibraryA
  MultiByteToWideChar OpenProcess RaiseException ReadFile ReadProcessMemory ReleaseSemaphore SetEvent
  SetLastError Sleep TlsAlloc TlsFree TlsGetValue TlsSetValue VirtualProtect WaitForSingleObject
  WideCharToMultiByte WriteProcessMemory lstrcpyA lstrlenA
msvcrt.dll: abort calloc free malloc memchr memcmp memcpy memmove memset realloc strchr strcmp strlen strncmp
  wcslen
USER32.dll: CharUpperBuffW FindWindowA GetWindowThreadProcessId SendMessageTimeoutA SendMessageTimeoutW wvsprintfA
"
# The 64-bit runtime unwinds its stack with what every 64-bit Windows has.
if "$1" -f "$2" | grep -q 'x86-64'; then
  allowed+="KERNEL32.dll: RtlCaptureContext RtlLookupFunctionEntry RtlUnwindEx RtlVirtualUnwind"
fi
# "DLL!function" for each import of the DLL, and for each allowed one.
imports="$("$1" -p "$2" | awk '/DLL Name:/ { dll = $3; next } dll && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll "!" $3 }
  /^$/ { dll = "" }')"
listed="$(echo "$allowed" | awk '/:/ { dll = $1; sub(":", "", dll); $1 = "" } { for (i = 1; i <= NF; ++i) print dll "!" $i }')"
[ -n "$imports" ] || { echo "no imports read from $2"; exit 1; }
unexpected="$(comm -23 <(echo "$imports" | sort -u) <(echo "$listed" | sort -u))"
if [ -n "$unexpected" ]; then
  echo "$2 imports what the oldest systems it names lack (look it up when needed instead):"
  echo "$unexpected"
  exit 1
fi
echo "$(echo "$imports" | wc -l) imports, each on the oldest systems"
