# The three build trees, for scripts/build.sh and scripts/test.sh:
# build/sanitize (the logic and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, with clang, and the fuzz targets), build/win32
# (nowplay.dll, the stand-in player and the Wine tests, MinGW-w64 i686) and
# build/win64 (the 64-bit nowplay.dll and its Wine tests, MinGW-w64 x86-64),
# and the Wine prefix that the Wine tests copy (build/wineprefix). Where
# 32-bit programs run emulated (scripts/wine32.sh), the Wine tests are set
# up for that. Source it after setting $root; it sets $mode to how 32-bit
# programs run.

source "$root/scripts/wine32.sh"
mode="$(wine32_mode)"

# Configures the three trees side by side (quick when they are): a first
# configure mostly waits for the compilers' checks, one process at a time.
trees_configure() {
  local emulated="" pids=() pid failed=0
  if [ "$mode" = emulated ]; then
    wine32_make_emulated_tree
    emulated="$wine32_emulated_tree"
  fi
  configure() { cmake -S "$root" -B "$root/build/$1" "${@:2}" >/dev/null; }
  CC=clang CXX=clang++ configure sanitize -DNOWPLAY_SANITIZE=ON &
  pids+=($!)
  configure win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DNOWPLAY_WIN64_DLL="$root/build/win64/nowplay.dll" -DNOWPLAY_WINE32_EMULATED="$emulated" &
  pids+=($!)
  configure win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
    -DNOWPLAY_WIN32_BUILD="$root/build/win32" -DNOWPLAY_WINE32_EMULATED="$emulated" &
  pids+=($!)
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return "$failed"
}

# trees_build TREE...: builds the trees side by side (scripts/trees.mk).
trees_build() {
  mkdir -p "$root/build/logs"
  make --no-print-directory -j "$(nproc)" -f "$root/scripts/trees.mk" ROOT="$root" "$@"
}

# Makes the Wine prefix that the Wine tests copy. Wine sets up the 32-bit
# half of a prefix with 32-bit programs: emulated, they need the handler
# too, or its syswow64 stays empty and no 32-bit program starts in it.
make_wine_prefix() {
  local wine
  wine="$(wine32_loader "$mode")"
  export NOWPLAY_SESSION_VIEWS="64 32"
  if [ "$mode" = emulated ]; then
    export WINELOADER="$wine" NOWPLAY_SESSION_VIEWS=64
  fi
  WINE="$wine" wine32_run "$mode" "$root/scripts/wine-prefix.sh" "$root/build/wineprefix"
}
