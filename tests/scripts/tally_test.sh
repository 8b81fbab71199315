#!/usr/bin/env bash
# The closing line's count (scripts/tally.py) over a ctest run of every kind
# of ending: a CTest test each, an end-to-end suite as its GoogleTest cases,
# and a suite that failed with no failed case (a crash) as one failed more.
set -u
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/reports"
cat >"$dir/junit.xml" <<'XML'
<testsuite tests="9">
  <testcase name="passes" status="run"/>
  <testcase name="fails" status="fail"><failure message=""/></testcase>
  <testcase name="skips" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/></testcase>
  <testcase name="disabled" status="disabled"/>
  <testcase name="fixture.failed" status="notrun"><skipped message="Fixture dependency failed"/></testcase>
  <testcase name="e2e.Cases" status="fail"><failure message=""/></testcase>
  <testcase name="e2e.Crashed" status="fail"><failure message=""/></testcase>
  <testcase name="e2e.CrashedAfterItsReport" status="fail"><failure message=""/></testcase>
  <testcase name="e2e.Stale" status="notrun"><skipped message="Fixture dependency failed"/></testcase>
</testsuite>
XML
cat >"$dir/reports/e2e.Cases.xml" <<'XML'
<testsuites><testsuite name="Cases">
  <testcase name="a" status="run" result="completed"/>
  <testcase name="b" status="run" result="completed"><failure message="x"/></testcase>
  <testcase name="c" status="run" result="skipped"><skipped message="why"/></testcase>
  <testcase name="DISABLED_d" status="notrun" result="suppressed"/>
</testsuite></testsuites>
XML
cat >"$dir/reports/e2e.CrashedAfterItsReport.xml" <<'XML'
<testsuites><testsuite name="C"><testcase name="a" status="run" result="completed"/></testsuite></testsuites>
XML
cp "$dir/reports/e2e.Cases.xml" "$dir/reports/e2e.Stale.xml"

counts="$(python3 "$(dirname "$0")/../../scripts/tally.py" "$dir/junit.xml" "$dir/reports")"
# Passed: passes, a, CrashedAfterItsReport's a. Failed: fails, fixture.failed,
# b, Crashed, CrashedAfterItsReport, Stale. Skipped: skips, disabled, c, d.
if [ "$counts" != "3 6 4" ]; then
  echo "counted \"$counts\", not \"3 6 4\" (passed, failed, skipped)"
  exit 1
fi
