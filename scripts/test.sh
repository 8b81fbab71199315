#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, the same under
# the sanitizers together with each fuzz target for 20 seconds, then the
# end-to-end suites under Wine, 32-bit and 64-bit. Extra arguments go to
# every ctest run (for example -R TrackPlay, or -LE fuzz to skip fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/build.sh"
for tree in native sanitize win32 win64; do
  ctest --test-dir "$root/build/$tree" --output-on-failure "$@"
done
