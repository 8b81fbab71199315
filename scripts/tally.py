#!/usr/bin/env python3
"""Counts the tests of one ctest run for scripts/test.sh's closing line.

Usage: tally.py JUNIT [REPORTS]
JUNIT is the run's `ctest --output-junit` file; REPORTS the folder where
each end-to-end suite leaves GoogleTest's report, named for its CTest test
(tests/e2e/CMakeLists.txt). Prints "PASSED FAILED SKIPPED".

A CTest test counts as one test, except one that left a GoogleTest report,
which counts as its GoogleTest cases. A CTest test that failed while its
report names no failed case (it crashed or timed out, say) counts one
failed test more. Skipped: a case GoogleTest skipped, a CTest test that
skipped itself (its SKIP_RETURN_CODE) or is disabled. A CTest test that
did not run for any other reason (a fixture failed, the program is
missing) has failed, as ctest counts it.
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def report_counts(path):
    passed = failed = skipped = 0
    for case in ElementTree.parse(path).iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        elif case.get("result") in ("skipped", "suppressed") or case.find("skipped") is not None:
            skipped += 1
        elif case.get("status") == "notrun":
            skipped += 1  # a disabled case
        else:
            passed += 1
    return passed, failed, skipped


def main(junit, reports=None):
    passed = failed = skipped = 0
    for test in ElementTree.parse(junit).iter("testcase"):
        status = test.get("status")
        skip = test.find("skipped")
        if status == "disabled" or (status == "notrun" and skip is not None
                                    and skip.get("message", "").startswith("SKIP_")):
            skipped += 1
            continue
        if status not in ("run", "fail"):
            failed += 1
            continue
        report = os.path.join(reports, test.get("name") + ".xml") if reports else None
        if report is None or not os.path.isfile(report):
            if status == "run":
                passed += 1
            else:
                failed += 1
            continue
        cases = report_counts(report)
        passed += cases[0]
        failed += cases[1]
        skipped += cases[2]
        if status == "fail" and cases[1] == 0:
            failed += 1
    print(passed, failed, skipped)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
