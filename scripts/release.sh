#!/usr/bin/env bash
# Builds the release from the checked-out sources: both DLLs, each in a fresh
# tree, packed by scripts/pack-release.py into dist/nowplay-VERSION.zip beside
# dist/SHA256SUMS. The same commit gives the same bytes in any folder on a
# machine with the same packages (scripts/check-reproducible.sh proves it).
# All is made in a temporary folder under build/, and dist/ is replaced only
# once the release is complete: a failed run leaves dist/ as it was.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

tools=(cmake make python3 i686-w64-mingw32-g++ i686-w64-mingw32-windres x86_64-w64-mingw32-g++
  x86_64-w64-mingw32-windres)
# The archive's time comes from the last commit unless it is given.
[ -n "${SOURCE_DATE_EPOCH:-}" ] || tools+=(git)
missing=()
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "release: missing ${missing[*]}; scripts/install.sh installs what the build needs" >&2
  exit 1
fi

# What CMake would take from the environment changes the DLL's bytes.
unset CXXFLAGS LDFLAGS RCFLAGS CMAKE_BUILD_TYPE CMAKE_GENERATOR

mkdir -p "$root/build"
staging="$(mktemp -d "$root/build/release.XXXXXX")"
finish() {
  local status=$?
  rm -rf "$staging"
  [ "$status" -eq 0 ] || echo "release: failed; nothing from this run is in dist/" >&2
}
trap finish EXIT

# The end-to-end tests stay out: the release needs no Wine.
build() {
  local tree="$1" toolchain="$2" target="$3"
  cmake -S "$root" -B "$staging/$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
    -DNOWPLAY_E2E_TESTS=OFF "${@:4}" >/dev/null
  cmake --build "$staging/$tree" --target "$target" -j "$(nproc)"
}
build win64 mingw-x86_64 nowplay
build win32 mingw-i686 release_archive -DNOWPLAY_WIN64_DLL="$staging/win64/nowplay.dll"

# The old dist/ goes into the staging folder, which is removed on exit.
if [ -e "$root/dist" ]; then
  mv "$root/dist" "$staging/previous-dist"
fi
mv "$staging/win32/release" "$root/dist"
echo "Released into $root/dist:"
(cd "$root/dist" && ls -l && cat SHA256SUMS)
