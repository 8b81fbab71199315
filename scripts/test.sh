#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, then the
# end-to-end suites under Wine, 32-bit and 64-bit. Extra arguments go to
# every ctest run (for example -R TrackPlay).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/build.sh"
for tree in native win32 win64; do
  ctest --test-dir "$root/build/$tree" --output-on-failure "$@"
done
