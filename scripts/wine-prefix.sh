#!/bin/sh
# Creates the headless Wine prefix that the end-to-end tests run in, once;
# returns at once when it is already there.
# Usage: scripts/wine-prefix.sh PREFIXDIR [TEMPLATEDIR]
# With TEMPLATEDIR, the prefix is made there (once) and PREFIXDIR is a copy
# of it, which has a Wine server of its own: a copy takes well under a
# second, making a prefix some twenty. The builtin DLLs, nearly all of a
# prefix's 1.3 GB, are only ever read; the copy links them rather than
# copying them.
# $WINE names the Wine loader to use (wine by default).
#
# No display: the null graphics driver. No debugger: a crash must end the
# process at once instead of waiting in winedbg, so AeDebug starts, without
# asking, a program that does not exist. Both registry views get it, since
# the tests run 32-bit programs in a WoW64 prefix.
#
# The system's media session, which Wine lacks, is the tests' stand-in
# (tests/e2e/standin_session.cpp): the class is registered for combase, in
# each registry view with the DLL of its bitness, from the build trees
# beside the prefix (build/win32, build/win64). A prefix made before the
# class was registered there gets it added. $NOWPLAY_SESSION_VIEWS names the
# views to register it in ("64 32" by default): where 32-bit programs run
# emulated, the 32-bit library must not find it, since the thread it would
# start breaks an emulated 32-bit Wine process
# (tests/e2e/gtest_custom/gtest/internal/custom/gtest-port.h says how). A
# copy made from a template registered otherwise is made again.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 PREFIXDIR [TEMPLATEDIR]" >&2
  exit 2
fi

made() { [ -f "$1/.nowplay-prefix-ready" ] && [ -f "$1/system.reg" ]; }
marker() { cat "$1/.nowplay-session-class" 2>/dev/null || true; }
# The views wanted: as asked, else as the template (or the prefix) has them.
views="${NOWPLAY_SESSION_VIEWS:-$(marker "${2:-$1}")}"
views="${views:-64 32}"
ready() { made "$1" && [ "$(marker "$1")" = "$views" ]; }

# Sets the Wine variables for the prefix $1 (made absolute as $prefix).
use_prefix() {
  mkdir -p "$1"
  prefix=$(cd "$1" && pwd)
  export WINEPREFIX="$prefix"
  export WINEDEBUG=-all
  # Mono and Gecko are never needed, and offering to download them would
  # wait for a person.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  wine="${WINE:-wine}"
}

# Registers the stand-in media session. Its DLLs need to exist only when a
# test activates the class.
register_session_class() {
  key='HKLM\Software\Microsoft\WindowsRuntime\ActivatableClassId\Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager'
  trees=$(dirname "$prefix")
  # register BITS [VIEW]: the DLL of that bitness, or none where not wanted.
  register() {
    dll=$(printf 'Z:%s/win%s/tests/e2e/standin_session.dll' "$trees" "$1" | tr / '\\')
    case " $views " in
      *" $1 "*) "$wine" reg add "$key" /v DllPath /t REG_SZ /d "$dll" /f ${2:+"$2"} >/dev/null ;;
      *) "$wine" reg delete "$key" /f ${2:+"$2"} >/dev/null 2>&1 || true ;;
    esac
  }
  if [ -d "$prefix/drive_c/windows/syswow64" ]; then
    register 64 /reg:64
    register 32 /reg:32
  else
    register 32
  fi
  wineserver -w
  echo "$views" >"$prefix/.nowplay-session-class"
}

make_prefix() {
  use_prefix "$1"
  "$wine" wineboot --init
  "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
  set_aedebug() {
    aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    "$wine" reg add "$aedebug" /v Auto /d 1 /f "$@" >/dev/null
    "$wine" reg add "$aedebug" /v Debugger /d 'no-such-debugger.exe %ld %ld' /f "$@" >/dev/null
  }
  if [ -d "$prefix/drive_c/windows/syswow64" ]; then
    set_aedebug /reg:64
    set_aedebug /reg:32
  else
    set_aedebug
  fi
  # The registry reaches its files only when the server has finished.
  wineserver -w
  touch "$prefix/.nowplay-prefix-ready"
}

# One caller at a time makes a prefix; the others wait for it.
make_once() {
  mkdir -p "$(dirname "$1")"
  exec 9>"$1.lock"
  flock 9
  made "$1" || make_prefix "$1"
  if ! ready "$1"; then
    use_prefix "$1"
    register_session_class
  fi
  flock -u 9
}

ready "$1" && exit 0
if [ $# -eq 1 ]; then
  make_once "$1"
  exit 0
fi
make_once "$2"
rm -rf "$1" "$1.partial"
mkdir -p "$1.partial/drive_c/windows"
for dlls in system32 syswow64; do
  if [ -d "$2/drive_c/windows/$dlls" ]; then cp -al "$2/drive_c/windows/$dlls" "$1.partial/drive_c/windows/"; fi
done
cp -an "$2/." "$1.partial/"
mv "$1.partial" "$1"
