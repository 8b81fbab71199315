#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, the same under
# the sanitizers together with each fuzz target for 20 seconds, then the
# end-to-end suites under Wine, 32-bit and 64-bit. The 32-bit suite runs
# natively or emulated (scripts/wine32.sh) and says which; where it cannot
# run, the tests fail saying why. Extra arguments go to every ctest run (for
# example -R TrackPlay, or -LE fuzz to skip fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/wine32.sh"

mode="$(wine32_mode)"
"$root/scripts/build.sh"
for tree in native sanitize; do
  ctest --test-dir "$root/build/$tree" --output-on-failure "$@"
done
echo "The 32-bit end-to-end suite runs $mode."
wine32_run "$mode" ctest --test-dir "$root/build/win32" --output-on-failure "$@"
ctest --test-dir "$root/build/win64" --output-on-failure "$@"
