#!/usr/bin/env bash
# Builds everything and runs every test, the parts side by side where they
# do not hold each other up: the native suite under the sanitizers, with
# each fuzz target for 10 seconds, three at a time, while the Windows trees
# build; then the end-to-end suites under Wine, 32-bit and 64-bit, each in
# eight lanes with a Wine prefix each, side by side, or one after the other
# where the 32-bit one runs emulated (qemu then takes the processors), and
# the demo, whose replies must be what its player holds. The fuzz targets
# never run beside the Wine suites, some of which time what they do. The
# 32-bit suite runs natively or emulated (scripts/wine32.sh) and says which;
# where it cannot run, the tests fail saying why. Prints a line per part
# with its time; a failed part shows the end of its log and fails the run.
# Extra arguments go to every ctest run (for example -R TrackPlay, or -LE
# fuzz to skip fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/trees.sh"
source "$root/scripts/parts.sh"

trees_configure
echo "Building and testing; the 32-bit end-to-end suite runs $mode (logs in build/logs/):"
ctest_tree() { ctest --output-on-failure --test-dir "$root/build/$1" "${@:2}"; }
# A build that fails ends the run once the parts already started have.
built() {
  "$@" && return 0
  parts_wait || true
  exit 1
}
part wine-prefix make_wine_prefix
built trees_build sanitize
part sanitize+fuzz ctest_tree sanitize -j 3 "$@"
built trees_build win32 win64
failed=0
parts_wait || failed=1
# Eight lanes a tree (tests/e2e/CMakeLists.txt).
part e2e-win32 wine32_run "$mode" ctest --output-on-failure --test-dir "$root/build/win32" -j 8 "$@"
if [ "$mode" = emulated ]; then parts_wait || failed=1; fi
part e2e-win64 ctest_tree win64 -j 8 "$@"
part demo "$root/scripts/demo.sh"
parts_wait || failed=1
[ "$failed" -eq 0 ] || exit 1
echo "All passed in $SECONDS s."
