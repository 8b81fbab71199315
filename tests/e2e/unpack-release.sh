#!/bin/sh
# Packs the release archive afresh, as scripts/release.sh does, and unpacks
# it beside its SHA256SUMS for the end-to-end tests, so that they load the
# DLLs exactly as a user unzips them; the sums are checked there as a user
# checks them. Both trees' tests pack in the 32-bit tree, one at a time.
# Usage: unpack-release.sh WIN32_BUILD_TREE ARCHIVE DESTINATION
set -eu
exec 9>"$1/release.lock"
flock 9
cmake --build "$1" --target release_archive >/dev/null
rm -rf "$3"
mkdir -p "$3"
cp "$2" "$(dirname "$2")/SHA256SUMS" "$3"
cd "$3"
cmake -E tar xf "$2"
sha256sum -c SHA256SUMS
ls -R "$3"
