#!/usr/bin/env bash
# Builds everything and runs every test, the independent parts side by
# side: the native suite; the same under the sanitizers, with each fuzz
# target for 20 seconds, two at a time; and the end-to-end suites under
# Wine, 32-bit and 64-bit, each tree in a Wine prefix of its own. The 32-bit
# suite runs natively or emulated (scripts/wine32.sh) and says which; where
# it cannot run, the tests fail saying why. Prints a line per part with its
# time; a failed part shows the end of its log and fails the run. Extra
# arguments go to every ctest run (for example -R TrackPlay, or -LE fuzz to
# skip fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/wine32.sh"
source "$root/scripts/parts.sh"

mode="$(wine32_mode)"
started="$SECONDS"
"$root/scripts/build.sh"
echo "Build: $((SECONDS - started)) s. Testing; the 32-bit end-to-end suite runs $mode (logs in build/logs/):"
started="$SECONDS"
test_tree=(ctest --output-on-failure --test-dir)
part native "${test_tree[@]}" "$root/build/native" "$@"
part sanitize+fuzz "${test_tree[@]}" "$root/build/sanitize" -j 2 "$@"
part e2e-win32 wine32_run "$mode" "${test_tree[@]}" "$root/build/win32" "$@"
part e2e-win64 "${test_tree[@]}" "$root/build/win64" "$@"
parts_wait
echo "Tests: $((SECONDS - started)) s."
