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
# the DLL's size and imports.
# Usage: scripts/bench.sh [CYCLES_PER_ROUND [ROUNDS]]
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
player=(--title="12. Artist - Song - Winamp" --output-time=245
  --playlist-from="$(windows_path "$dir/playlist.m3u")" --playlist-index=999 --entries=1000 --lifetime-ms=600000)

# The README's first NOWPLAYING example, and the calls a script makes for
# the same line without it.
line_template='np: %artist% - %title%[ (%album%[, %year%])] [%elapsed%/%length%] [%bitrate% kbps]'
line_calls=(TAG=artist TAG=title TAG=album TAG=year TRACKTIME TRACKFORMAT)

# bench_build TREE LABEL PROCEDURE...
bench_build() {
  local build="$root/build/$1" label="$2" client table
  shift 2
  for client in "6.35 0x00230006" "7.55 0x00370007"; do
    echo "$label, mIRC ${client% *}: per call cycle, median of $rounds rounds of $cycles cycles:"
    table="$("$wine" "$build/bench/cycle_bench.exe" "$(windows_path "$build/nowplay.dll")" \
      "$(windows_path "$build/bench/reference.dll")" "$cycles" "$rounds" "${client#* }" "$@" </dev/null)"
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
standin_start "$dir" "${player[@]}" --entry-path="hex:$entry_hex" --entry-title="hex:$title_hex" "${tags[@]}" \
  --position-ms=83999 --format=320,44,2
bench_route "FILENAME and DISPNAME from the player's memory: the player answers where the path and title are" \
  DISPNAME TRACKNEXT FILENAME TAG=artist
bench_route "NOWPLAYING: one line in one cycle, and the six cycles that make it otherwise" \
  "NOWPLAYING=$line_template" "${line_calls[@]}"
standin_finish
standin_pid=""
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
