#!/usr/bin/env bash
# Proves the release reproducible: packs the archive from the DLLs of the
# test trees (build/win32 and build/win64, as scripts/build.sh leaves them),
# builds the release again with scripts/release.sh from a fresh clone of the
# same commit in another folder, under another time zone and umask, and
# compares the two file by file, byte for byte. Fails naming every file
# that differs or that only one of them has.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if ! git -C "$root" diff --quiet HEAD; then
  echo "check-reproducible: the tracked files differ from the last commit, which the second build is cloned from; commit first" >&2
  exit 1
fi
if [ ! -f "$root/build/win32/CMakeCache.txt" ] || [ ! -f "$root/build/win64/CMakeCache.txt" ]; then
  echo "check-reproducible: the Windows trees are not there; run scripts/build.sh first" >&2
  exit 1
fi
other="$(mktemp -d "$root/build/reproduce.XXXXXX")"
trap 'rm -rf "$other"' EXIT
git clone -q --no-checkout "$root" "$other"
git -C "$other" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"

cmake --build "$root/build/win64" --target nowplay >/dev/null
cmake --build "$root/build/win32" --target release_archive >/dev/null
here="$root/build/win32/release"
(umask 077 && TZ=Pacific/Kiritimati "$other/scripts/release.sh" >/dev/null)

differing=()
for file in $( (ls -A "$here" && ls -A "$other/dist") | sort -u); do
  cmp -s "$here/$file" "$other/dist/$file" || differing+=("$file")
done
if [ ${#differing[@]} -ne 0 ]; then
  echo "check-reproducible: NOT REPRODUCIBLE: the two builds differ in: ${differing[*]}" >&2
  # The sums of the DLLs tell whether a DLL or only the packing differs.
  diff "$here/SHA256SUMS" "$other/dist/SHA256SUMS" >&2 || true
  exit 1
fi
echo "check-reproducible: the test trees and a release built afresh in another folder from $(git -C "$root" rev-parse --short HEAD) gave the same files: $(ls -A "$here" | tr '\n' ' ')"
