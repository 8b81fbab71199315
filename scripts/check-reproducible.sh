#!/usr/bin/env bash
# Proves the release reproducible: builds it here (dist/) and again from a
# fresh clone of the same commit in another folder, under another time zone
# and umask, and compares the two dist/ folders file by file, byte for byte.
# Fails naming every file that differs or that only one of them has.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if ! git -C "$root" diff --quiet HEAD; then
  echo "check-reproducible: the tracked files differ from the last commit, which the second build is cloned from; commit first" >&2
  exit 1
fi
mkdir -p "$root/build"
other="$(mktemp -d "$root/build/reproduce.XXXXXX")"
trap 'rm -rf "$other"' EXIT
git clone -q --no-checkout "$root" "$other"
git -C "$other" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"

"$root/scripts/release.sh"
(umask 077 && TZ=Pacific/Kiritimati "$other/scripts/release.sh")

differing=()
for file in $( (ls -A "$root/dist" && ls -A "$other/dist") | sort -u); do
  cmp -s "$root/dist/$file" "$other/dist/$file" || differing+=("$file")
done
if [ ${#differing[@]} -ne 0 ]; then
  echo "check-reproducible: NOT REPRODUCIBLE: the two builds' dist/ differ in: ${differing[*]}" >&2
  # The sums of the DLLs tell whether a DLL or only the packing differs.
  diff "$root/dist/SHA256SUMS" "$other/dist/SHA256SUMS" >&2 || true
  exit 1
fi
echo "check-reproducible: two builds of $(git -C "$root" rev-parse --short HEAD) in different folders gave the same dist/: $(ls -A "$root/dist" | tr '\n' ' ')"
