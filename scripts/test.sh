#!/usr/bin/env bash
# Builds everything and runs every test, each part as soon as what it needs
# is built, side by side: the native suite; the same under the sanitizers,
# with each fuzz target for 20 seconds, two at a time; and, once both
# Windows trees are built, the end-to-end suites under Wine, 32-bit and
# 64-bit, each in three lanes with a Wine prefix each. The 32-bit suite
# runs natively or emulated (scripts/wine32.sh) and says which; where it
# cannot run, the tests fail saying why. Prints a line per part with its
# time; a failed part shows the end of its log and fails the run. Extra
# arguments go to every ctest run (for example -R TrackPlay, or -LE fuzz to
# skip fuzzing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/trees.sh"
source "$root/scripts/parts.sh"

trees_configure
echo "Building and testing; the 32-bit end-to-end suite runs $mode (logs in build/logs/):"
ctest_tree() { ctest --output-on-failure --test-dir "$root/build/$1" "${@:2}"; }
build_and_test() { tree_build "$1" && ctest_tree "$@"; }
part wine-prefix make_wine_prefix
part native build_and_test native "$@"
# The fuzz targets run while the Windows trees build, so that they take no
# processor time from the Wine suites, whose load cycles have a time limit.
part sanitize+fuzz build_and_test sanitize -j 2 "$@"
for tree in win32 win64; do
  part "build-$tree" tree_build "$tree"
done
if ! parts_wait wine-prefix build-win32 build-win64; then
  parts_wait || true
  exit 1
fi
part e2e-win32 wine32_run "$mode" ctest --output-on-failure --test-dir "$root/build/win32" -j 3 "$@"
part e2e-win64 ctest_tree win64 -j 3 "$@"
parts_wait
echo "All passed in $SECONDS s."
