#!/usr/bin/env bash
# Builds the four trees side by side: build/native (the logic and its tests,
# host compiler), build/sanitize (the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, with clang, and the fuzz targets), build/win32
# (nowplay.dll, the stand-in player and the Wine tests, MinGW-w64 i686) and
# build/win64 (the 64-bit nowplay.dll and its Wine tests, MinGW-w64 x86-64).
# Where 32-bit programs run emulated (scripts/wine32.sh), the Wine tests are
# set up for that. Meanwhile it makes the Wine prefix that the tests copy
# (build/wineprefix). Prints a line per part as it ends; the logs are in
# build/logs/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
source "$root/scripts/wine32.sh"
source "$root/scripts/parts.sh"
wine32_emulated=""
mode="$(wine32_mode)"
if [ "$mode" = emulated ]; then
  wine32_make_emulated_tree
  wine32_emulated="$wine32_emulated_tree"
fi

configure() {
  cmake -S "$root" -B "$root/build/$1" "${@:2}" >/dev/null
}

configure native
CC=clang CXX=clang++ configure sanitize -DNOWPLAY_SANITIZE=ON
configure win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DNOWPLAY_WIN64_DLL="$root/build/win64/nowplay.dll" -DNOWPLAY_WINE32_EMULATED="$wine32_emulated"
configure win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
  -DNOWPLAY_WIN32_BUILD="$root/build/win32" -DNOWPLAY_WINE32_EMULATED="$wine32_emulated"

echo "Building (logs in build/logs/):"
# The Wine prefix that the end-to-end tests copy is made meanwhile.
wine="$(wine32_loader "$mode")"
if [ "$mode" = emulated ]; then export WINELOADER="$wine"; fi
part wine-prefix env WINE="$wine" "$root/scripts/wine-prefix.sh" "$root/build/wineprefix"
for tree in native sanitize win32 win64; do
  part "build-$tree" cmake --build "$root/build/$tree" -j "$jobs"
done
parts_wait
echo "Built $root/build/win32/nowplay.dll and $root/build/win64/nowplay.dll"
