#!/bin/sh
# Packs the release archive afresh and unpacks it for the end-to-end tests,
# so that they load the DLL exactly as a user unzips it.
# Usage: unpack-release.sh WIN32_BUILD_TREE ARCHIVE DESTINATION
set -eu
cmake --build "$1" --target package >/dev/null
rm -rf "$3"
mkdir -p "$3"
cd "$3"
cmake -E tar xf "$2"
ls -R "$3"
