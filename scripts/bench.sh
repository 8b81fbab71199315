#!/usr/bin/env bash
# The per-call benchmark: the whole cycle the chat client performs for one
# call (load, LoadDll, procedure, UnloadDll, unload), for nowplay.dll and for
# a reference DLL with no C runtime, in alternating rounds against the
# stand-in player. FILENAME runs on both of its routes: against a player
# that answers where the current entry's path and title are in its memory
# (with DISPNAME, which reads the title there, TRACKNEXT, and TAG artist,
# which writes its request into the player's memory; and NOWPLAYING's line
# of four tags, the times and the bitrate in one cycle against the six
# cycles a script makes for it otherwise), FIND through 1,000 names in the
# player's memory, and against
# one that does not, which writes a 1,000-entry playlist instead. For the
# 32-bit build (natively or emulated, as the tests run it) and for the
# 64-bit build, each against a reference of its own bitness, as mIRC 6.35
# (text in the code page) and as mIRC 7.55 (UTF-8: the texts read in UTF-16
# and converted): prints microseconds per cycle (medians), the ratio, and
# the DLL's size and imports. NOWPLAYING's line also comes from the
# system's media session, with no Winamp window and the tests' stand-in
# session playing (tests/e2e/standin_session.cpp), right after the same
# line from Winamp, and the two are compared. With NOWPLAY_BASELINE set to
# the build folder of another version (its win32/ and win64/ trees'
# nowplay.dll), the Winamp path also runs against that DLL in alternating
# rounds.
# Usage: [NOWPLAY_BASELINE=DIR] scripts/bench.sh [CYCLES_PER_ROUND [ROUNDS]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cycles="${1:-300}"
rounds="${2:-7}"

for tree in win32 win64; do
  cmake --build "$root/build/$tree" --target bench -j "$(nproc)" >/dev/null
done
source "$root/scripts/standin.sh"

dir="$root/build/bench-run"
rm -rf "$dir"
mkdir -p "$dir"
{
  printf '#EXTM3U\r\n'
  for i in $(seq 1000); do
    printf '#EXTINF:%d,Artist %d - Song %d\r\nC:\\Music\\Artist %d\\Song %d.mp3\r\n' "$i" "$i" "$i" "$i" "$i"
  done
} >"$dir/playlist.m3u"

# The current entry's path and title, with characters outside the code
# page: the memory route converts every one of them.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
entry_path='C:\Music\東京事変\閃光少女.mp3'
entry_title='東京事変 - 閃光少女'
entry_hex="$(hex "$entry_path")"
title_hex="$(hex "$entry_title")"
# The player serves three routes: on a busy machine they take more than the
# ten minutes the other players live.
player=(--title="12. Artist - Song - Winamp" --output-time=245
  --playlist-from="$(windows_path "$dir/playlist.m3u")" --playlist-index=999 --entries=1000 --lifetime-ms=3600000)

# The README's first NOWPLAYING example, and the calls a script makes for
# the same line without it.
line_template='np: %artist% - %title%[ (%album%[, %year%])] [%elapsed%/%length%] [%bitrate% kbps]'
line_calls=(TAG=artist TAG=title TAG=album TAG=year TRACKTIME TRACKFORMAT)

# What nowplay.dll runs against, in alternating rounds, as $against says:
# the reference DLL of its tree, or (baseline) the other version's DLL.
against_dll() {
  case "${against:-reference}" in
    reference) windows_path "$root/build/$1/bench/reference.dll" ;;
    baseline) windows_path "$NOWPLAY_BASELINE/$1/nowplay.dll" ;;
  esac
}

# bench_build TREE LABEL PROCEDURE...
bench_build() {
  local build="$root/build/$1" label="$2" client table
  shift 2
  for client in "6.35 0x00230006" "7.55 0x00370007"; do
    echo "$label, mIRC ${client% *}: per call cycle, median of $rounds rounds of $cycles cycles:"
    table="$("$wine" "$build/bench/cycle_bench.exe" "$(windows_path "$build/nowplay.dll")" \
      "$(against_dll "${build##*/}")" "$cycles" "$rounds" "${client#* }" "$@" </dev/null)"
    echo "$table"
    awk -v calls="${#line_calls[@]}" '
      $1 == "NOWPLAYING" { line = $2 }
      $1 != "NOWPLAYING" && line != "" && $2 ~ /^[0-9.]+$/ { sum += $2; n++ }
      END { if (n == calls) printf "NOWPLAYING against the %d calls it replaces: %.1f us / %.1f us = %.2f\n", n, line, sum, line / sum }
    ' <<<"$table"
  done
}

# bench_route TITLE PROCEDURE...: both builds against the running stand-in.
bench_route() {
  echo "== $1 =="
  shift
  bench_build win32 "32-bit ($wine32)" "$@"
  bench_build win64 "64-bit" "$@"
  echo
}

tags=()
for tag in artist=東京事変 title=閃光少女 album=教育 year=2004; do
  tags+=(--tag="hex:$(hex "$entry_path|${tag%%=*}|${tag#*=}")")
done
memory_player() {
  standin_start "$dir" "${player[@]}" --entry-path="hex:$entry_hex" --entry-title="hex:$title_hex" "${tags[@]}" \
    --position-ms=83999 --format=320,44,2
}
memory_player
bench_route "FILENAME and DISPNAME from the player's memory: the player answers where the path and title are" \
  DISPNAME TRACKNEXT FILENAME TAG=artist
bench_route "NOWPLAYING: one line in one cycle, and the six cycles that make it otherwise" \
  "NOWPLAYING=$line_template" "${line_calls[@]}"
if [ -n "${NOWPLAY_BASELINE:-}" ]; then
  against=baseline bench_route "The Winamp path against $NOWPLAY_BASELINE's DLL (in the reference column)" \
    DISPNAME TRACKNEXT FILENAME TAG=artist "NOWPLAYING=$line_template"
fi
standin_finish
standin_pid=""

# line_cycle TREE CLIENT_VERSION: NOWPLAYING's row for nowplay.dll alone.
line_cycle() {
  "$wine" "$root/build/$1/bench/cycle_bench.exe" "$(windows_path "$root/build/$1/nowplay.dll")" - \
    "$cycles" "$rounds" "$2" "NOWPLAYING=$line_template" </dev/null | tail -n 1
}
# bench_session TREE LABEL: the line from Winamp, then, with no Winamp
# window, from the stand-in session playing the same song (its texts in
# UTF-16 as the player's are), one right after the other.
bench_session() {
  local client winamp session
  for client in "6.35 0x00230006" "7.55 0x00370007"; do
    memory_player
    winamp="$(line_cycle "$1" "${client#* }")"
    standin_finish
    standin_pid=""
    session="$(NOWPLAY_SESSION="$dir/session.txt" line_cycle "$1" "${client#* }")"
    echo "$2, mIRC ${client% *}: per call cycle, median of $rounds rounds of $cycles cycles:"
    printf 'from Winamp:      %s\nfrom the session: %s\n' "$winamp" "$session"
    awk -v winamp="$winamp" -v session="$session" 'BEGIN { split(winamp, w, " "); split(session, s, " ")
      printf "the session against Winamp: %.1f us / %.1f us = %.2f\n", s[2], w[2], s[2] / w[2] }'
  done
}
printf '%s\n' 'app=Microsoft.ZuneMusic_8wekyb3d8bbwe!Microsoft.ZuneMusic' title=閃光少女 artist=東京事変 album=教育 \
  end_ms=245000 position_ms=83000 >"$dir/session.txt"
echo "== NOWPLAYING from Winamp and from the system's media session =="
bench_session win32 "32-bit ($wine32)"
bench_session win64 "64-bit"
echo
standin_start "$dir" --title="1. Song 1 - Winamp" --entries=1000 --playlist-index=0 --numbered-titles=1000 \
  --lifetime-ms=600000
# A cycle here takes a thousand messages: fewer of them a round.
cycles=$(((cycles + 29) / 30)) bench_route \
  "FIND: two words in the names of 1,000 entries from the player's memory" "FIND=song 999"
standin_finish
standin_pid=""
standin_start "$dir" "${player[@]}"
bench_route "FILENAME from the playlist file: the player does not answer, and writes 1,000 entries" FILENAME

# dll_report TREE OBJDUMP LABEL
dll_report() {
  local build="$root/build/$1"
  echo "$3 nowplay.dll: $(stat -c %s "$build/nowplay.dll") bytes; imports:"
  "$2" -p "$build/nowplay.dll" | awk -F'\t' '
    /DLL Name:/ { sub(/.*DLL Name: /, ""); printf "%s  %s:", sep, $0; sep = "\n"; next }
    /^\t[0-9a-f]+\t/ { split($3, field, " "); printf " %s", field[2] }
    END { print "" }'
}
dll_report win32 i686-w64-mingw32-objdump "32-bit"
dll_report win64 x86_64-w64-mingw32-objdump "64-bit"
