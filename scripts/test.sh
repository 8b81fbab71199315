#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, then the
# end-to-end suite under Wine. Extra arguments go to both ctest runs
# (for example -R TrackPlay).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/build.sh"
ctest --test-dir "$root/build/native" --output-on-failure "$@"
ctest --test-dir "$root/build/win32" --output-on-failure "$@"
