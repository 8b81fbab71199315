#!/usr/bin/env bash
# Shows the library at work under Wine: starts the stand-in player with a
# scrolling window title, a playlist and the current and next entries'
# titles and paths in its memory, calls DISPNAME, FILEINFO, TRACKTIME,
# TRACKNEXT, TRACKPLAY 3, VOLUME +10, FILENAME and ENTRYNAME +1 through the
# host program exactly as the chat client would, prints each reply and what
# the player received, and ends the player.
# Needs the Windows build (scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/standin.sh"
build="$root/build/win32"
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
  --log="$(windows_path "$demo/player.log")" --lifetime-ms=30000

call() {
  local reply
  # Keep the reply's own line feeds (the host adds one more) and show them.
  reply="$("$wine" "$host" "$(windows_path "$dll")" "$@" </dev/null; printf x)"
  reply="${reply%x}"
  reply="${reply%$'\n'}"
  printf '%-13s -> %s\n' "$*" "'${reply//$'\n'/\\n}'"
}
echo "Replies (between quotes; \\n is a line feed):"
call DISPNAME
call FILEINFO
call TRACKTIME
call TRACKNEXT
call TRACKPLAY 3
call VOLUME +10
call FILENAME
call ENTRYNAME +1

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
    "1024 0 120") name="WritePlaylist" ;;
    "1024 "*" 121") name="SetPlaylistPos" ;;
    "273 40048 0") name="ButtonNext" ;;
    "273 40045 0") name="ButtonPlay" ;;
    "13 "*) name="ReadTitle"; lparam="(buffer)" ;;
    *) name="?" ;;
  esac
  printf '  %-19s %s %s %s\n' "$name" "$message" "$wparam" "$lparam"
done <"$demo/player.log"
