#!/usr/bin/env bash
# Shows the library at work under Wine: starts the stand-in player with a
# title and a playlist, calls DISPNAME, FILEINFO, TRACKNEXT, TRACKPLAY 3 and
# FILENAME through the host program exactly as the chat client would, prints
# each reply and what the player received, and ends the player.
# Needs the Windows build (scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/win32"
e2e="$build/tests/e2e"
dll="$build/nowplay.dll"
for program in "$dll" "$e2e/nowplay_host.exe" "$e2e/standin_player.exe"; do
  [ -f "$program" ] || { echo "demo: $program is missing; run scripts/build.sh first" >&2; exit 1; }
done

"$root/scripts/wine-prefix.sh" "$build/wineprefix"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

# Drive Z: is the Unix root in every Wine prefix.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo/Player"
printf '#EXTM3U\r\n#EXTINF:200,Alpha - One\r\nC:\\Music\\Alpha - One.mp3\r\n#EXTINF:245,Artist - Song\r\nC:\\Music\\Artist - Song.mp3\r\n' \
  >"$demo/playlist.m3u"

player_pid=""
finish() {
  if [ -n "$player_pid" ]; then
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
  fi
  wine reg delete 'HKCR\Winamp.File' /f >/dev/null 2>&1 || true
}
trap finish EXIT

# Where the library looks for the player's program, and so its playlist.
wine reg add 'HKCR\Winamp.File\shell\Play\command' /ve \
  /d "\"$(windows_path "$demo/Player/winamp.exe")\" \"%1\"" /f >/dev/null

wine "$e2e/standin_player.exe" --title="12. Artist - Song - Winamp" --output-time=245 \
  --playlist-from="$(windows_path "$demo/playlist.m3u")" \
  --playlist-to="$(windows_path "$demo/Player/WINAMP.m3u")" --playlist-index=1 \
  --log="$(windows_path "$demo/player.log")" --ready-file="$(windows_path "$demo/ready")" \
  --lifetime-ms=30000 >/dev/null 2>&1 </dev/null &
player_pid=$!
for _ in $(seq 150); do
  [ -f "$demo/ready" ] && break
  sleep 0.1
done
[ -f "$demo/ready" ] || { echo "demo: the stand-in player did not start" >&2; exit 1; }

call() {
  local reply
  # Keep the reply's own line feeds (the host adds one more) and show them.
  reply="$(wine "$e2e/nowplay_host.exe" "$(windows_path "$dll")" "$@" </dev/null; printf x)"
  reply="${reply%x}"
  reply="${reply%$'\n'}"
  printf '%-13s -> %s\n' "$*" "'${reply//$'\n'/\\n}'"
}
echo "Replies (between quotes; \\n is a line feed):"
call DISPNAME
call FILEINFO
call TRACKNEXT
call TRACKPLAY 3
call FILENAME

echo
echo "What the player received (message wParam lParam):"
while read -r message wparam lparam; do
  case "$message $wparam $lparam" in
    "1024 0 0") name="QueryVersion" ;;
    "1024 0 104") name="QueryIsPlaying" ;;
    "1024 1 105") name="QueryOutputTime" ;;
    "1024 0 120") name="WritePlaylist" ;;
    "1024 "*" 121") name="SetPlaylistPos" ;;
    "273 40048 0") name="ButtonNext" ;;
    "273 40045 0") name="ButtonPlay" ;;
    "13 "*) name="ReadTitle"; lparam="(buffer)" ;;
    *) name="?" ;;
  esac
  printf '  %-16s %s %s %s\n' "$name" "$message" "$wparam" "$lparam"
done <"$demo/player.log"
