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
#
# The last line is "N passed, M failed, K skipped", and the exit status is
# not 0 when M is not. A test is one CTest test (a native case, a fuzz
# target, a check of the scripts, an end-to-end fixture), but an end-to-end
# suite counts as the GoogleTest cases of its report (scripts/tally.py), and
# the demo as one; a build or another part that fails without a test of its
# own to say so counts as one failed test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/parts.sh"

# The tree of each part that runs ctest, where its reports are.
declare -A part_tree=([sanitize+fuzz]=sanitize [e2e-win32]=win32 [e2e-win64]=win64)
# What an earlier run left must not be counted.
rm -rf "$parts_logs"/*.status "$parts_logs"/*.junit.xml "$root"/build/win{32,64}/e2e-reports

# On exit, however the run ends: the closing line, and a status that is not
# 0 when a test failed or the run itself did.
closing_line() {
  local run_status=$? passed=0 failed=0 skipped=0 name status tree p f s
  set +e
  for name in "${parts_started[@]}"; do
    status="$(cat "$parts_logs/$name.status" 2>/dev/null || echo ended-unseen)"
    tree="${part_tree[$name]:-}"
    p=0 f=0 s=0
    if [ -n "$tree" ] && [ -s "$parts_logs/$name.junit.xml" ]; then
      read -r p f s < <(python3 "$root/scripts/tally.py" "$parts_logs/$name.junit.xml" \
        "$root/build/$tree/e2e-reports" || echo 0 1 0)
      [[ "$p $f $s" =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]] || p=0 f=1 s=0
    elif [ "$name" = demo ] && [ "$status" = 0 ]; then
      p=1
    fi
    if [ "$status" != 0 ] && [ "$f" -eq 0 ]; then f=1; fi
    passed=$((passed + p)) failed=$((failed + f)) skipped=$((skipped + s))
  done
  if [ "$run_status" -ne 0 ] && [ "$failed" -eq 0 ]; then failed=1; fi
  echo "$passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ] && exit 0
  exit 1
}
trap closing_line EXIT

source "$root/scripts/trees.sh"
trees_configure
echo "Building and testing; the 32-bit end-to-end suite runs $mode (logs in build/logs/):"
# ctest_run PART TREE [ARG...]: the tree's tests, recorded for the count.
ctest_run() {
  ctest --output-on-failure --test-dir "$root/build/$2" --output-junit "$parts_logs/$1.junit.xml" "${@:3}"
}
# A build that fails ends the run once the parts already started have.
built() {
  "$@" && return 0
  parts_wait || true
  exit 1
}
failed=0
part wine-prefix make_wine_prefix
built trees_build sanitize
part sanitize+fuzz ctest_run sanitize+fuzz sanitize -j 3 "$@"
built trees_build win32 win64
parts_wait || failed=1
# Eight lanes a tree (tests/e2e/CMakeLists.txt).
part e2e-win32 wine32_run "$mode" ctest --output-on-failure --test-dir "$root/build/win32" \
  --output-junit "$parts_logs/e2e-win32.junit.xml" -j 8 "$@"
if [ "$mode" = emulated ]; then parts_wait || failed=1; fi
part e2e-win64 ctest_run e2e-win64 win64 -j 8 "$@"
part demo "$root/scripts/demo.sh"
parts_wait || failed=1
echo "Ran in $SECONDS s."
exit "$failed"
