#!/bin/sh
# Creates the headless Wine prefix that the end-to-end tests run in, once;
# returns at once when it is already there.
# Usage: scripts/wine-prefix.sh PREFIXDIR
# $WINE names the Wine loader to use (wine by default).
#
# No display: the null graphics driver. No debugger: a crash must end the
# process at once instead of waiting in winedbg, so AeDebug starts, without
# asking, a program that does not exist. Both registry views get it, since
# the tests run 32-bit programs in a WoW64 prefix.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 PREFIXDIR" >&2
  exit 2
fi
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
marker="$prefix/.nowplay-prefix-ready"
[ -f "$marker" ] && [ -f "$prefix/system.reg" ] && exit 0

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# Mono and Gecko are never needed, and offering to download them would wait
# for a person.
export WINEDLLOVERRIDES="mscoree,mshtml="

wine="${WINE:-wine}"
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
touch "$marker"
