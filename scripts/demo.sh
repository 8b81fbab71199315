#!/usr/bin/env bash
# Shows the library at work under Wine: starts the stand-in player with a
# scrolling window title, a playlist, the current and next entries' titles
# and paths and the current file's tags in its memory, calls DISPNAME,
# FILEINFO, TRACKTIME, TRACKNEXT, TRACKPLAY 3, VOLUME +10, FILENAME,
# ENTRYNAME +1 and NOWPLAYING through the host program exactly as the chat
# client would, prints each reply and what the player received, and ends
# the player. Each reply is checked against what the player holds: one that
# differs fails the demo.
#
# Where 32-bit programs run emulated, the 32-bit library cannot read the
# emulated player's memory and would answer from the window title alone, as
# no user's Windows makes it; the demo then runs the 64-bit build, which
# answers as the 32-bit one does on Windows.
# Needs the Windows build (scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/standin.sh"
build="$root/build/win32"
if [ "$wine32" = emulated ]; then
  build="$root/build/win64"
  echo "32-bit programs run emulated here, where the 32-bit library cannot read the player's memory: the demo runs the 64-bit build."
fi
dll="$build/nowplay.dll"
host="$build/tests/e2e/nowplay_host.exe"
for program in "$dll" "$host" "$standin"; do
  [ -f "$program" ] || { echo "demo: $program is missing; run scripts/build.sh first" >&2; exit 1; }
done

demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
printf '#EXTM3U\r\n#EXTINF:200,Alpha - One\r\nC:\\Music\\Alpha - One.mp3\r\n#EXTINF:245,Artist - Song\r\nC:\\Music\\Artist - Song.mp3\r\n#EXTINF:180,Omega - Three\r\nC:\\Music\\Omega - Three.mp3\r\n' \
  >"$demo/playlist.m3u"

standin_start "$demo" --title="ong - Winamp *** 2. Artist - S" --output-time=245 \
  --playlist-from="$(windows_path "$demo/playlist.m3u")" --playlist-index=1 --entries=3 \
  --entry-path='C:\Music\Artist - Song.mp3' --entry-title='Artist - Song' \
  --entry-path='C:\Music\Omega - Three.mp3' --entry-title='Omega - Three' --position-ms=83999 --volume=200 \
  --tag='C:\Music\Artist - Song.mp3|artist|Artist' --tag='C:\Music\Artist - Song.mp3|title|Song' \
  --log="$(windows_path "$demo/player.log")" --lifetime-ms=30000

differing=0
# call EXPECTED PROCEDURE [ARGUMENT]: prints the reply, and what was
# expected where it differs.
call() {
  local expected="$1" reply
  shift
  # Keep the reply's own line feeds (the host adds one more) and show them.
  reply="$("$wine" "$host" "$(windows_path "$dll")" "$@" </dev/null; printf x)"
  reply="${reply%x}"
  reply="${reply%$'\n'}"
  printf '%-13s -> %s\n' "$*" "'${reply//$'\n'/\\n}'"
  if [ "$reply" != "$expected" ]; then
    printf '%-13s    DIFFERS from %s\n' "" "'${expected//$'\n'/\\n}'"
    differing=$((differing + 1))
  fi
}
echo "Replies (between quotes; \\n is a line feed):"
call ' Artist - Song ' DISPNAME
call '245 2' FILEINFO
call '83 245' TRACKTIME
call '' TRACKNEXT
call 3 TRACKPLAY 3
call 88 VOLUME +10
call $'C:\\Music\\Artist - Song.mp3\n' FILENAME
call 'Omega - Three' ENTRYNAME +1
call 'Artist - Song (1:23/4:05)' NOWPLAYING '%artist% - %title% (%elapsed%/%length%)'

echo
echo "What the player received (message wParam lParam):"
while read -r message wparam lparam; do
  case "$message $wparam $lparam" in
    "1024 0 0") name="QueryVersion" ;;
    "1024 0 104") name="QueryIsPlaying" ;;
    "1024 0 105") name="QueryTrackPosition" ;;
    "1024 1 105") name="QueryOutputTime" ;;
    "1024 4294966630 122") name="QueryVolume" ;;
    "1024 "*" 122") name="SetVolume" ;;
    "1024 0 124") name="QueryListLength" ;;
    "1024 0 125") name="QueryListPosition" ;;
    "1024 "*" 213") name="QueryEntryTitleWide" ;;
    "1024 "*" 214") name="QueryEntryPathWide" ;;
    "1024 "*" 3026") name="QueryEntryTagWide"; wparam="(request)" ;;
    "1024 0 120") name="WritePlaylist" ;;
    "1024 "*" 121") name="SetPlaylistPos" ;;
    "273 40048 0") name="ButtonNext" ;;
    "273 40045 0") name="ButtonPlay" ;;
    "13 "*) name="ReadTitle"; lparam="(buffer)" ;;
    *) name="?" ;;
  esac
  printf '  %-19s %s %s %s\n' "$name" "$message" "$wparam" "$lparam"
done <"$demo/player.log"
if [ "$differing" -ne 0 ]; then
  echo "demo: $differing replies differ from what the player holds" >&2
  exit 1
fi
