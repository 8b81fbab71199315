#!/bin/sh
# Runs a Windows program under Wine for CTest: run-under-wine.sh PROGRAM [ARG...]
#
# Wine's helper processes (services, devices) start with the first program
# of a session and inherit its standard output. CTest waits until every
# holder of a test's output has closed it, which those helpers do only
# seconds after the test has ended, so the program writes to a file that is
# shown once it has finished.
output=$(mktemp "${TMPDIR:-/tmp}/nowplay-e2e.XXXXXX")
status=0
"${WINE:-wine}" "$@" >"$output" 2>&1 </dev/null || status=$?
cat "$output"
if [ "$status" -ne 0 ] && [ ! -s "$output" ]; then
  echo "run-under-wine: $1 ended with $status and printed nothing"
fi
rm -f "$output"
exit "$status"
