#!/usr/bin/env bash
# Builds both trees: build/native (the logic and its tests, host compiler)
# and build/win32 (nowplay.dll and the Wine tests, MinGW-w64 i686).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

cmake -S "$root" -B "$root/build/native" >/dev/null
cmake --build "$root/build/native" -j "$jobs"

cmake -S "$root" -B "$root/build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$root/build/win32" -j "$jobs"

echo "Built $root/build/win32/nowplay.dll"
