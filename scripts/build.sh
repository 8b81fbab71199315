#!/usr/bin/env bash
# Builds the three trees side by side (scripts/trees.sh says what each
# holds) and meanwhile makes the Wine prefix that the tests copy. Prints a
# line per part as it ends; the logs are in build/logs/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/trees.sh"
source "$root/scripts/parts.sh"

trees_configure
echo "Building (logs in build/logs/):"
part wine-prefix make_wine_prefix
built=0
trees_build sanitize win32 win64 || built=$?
parts_wait
[ "$built" -eq 0 ] || exit "$built"
echo "Built $root/build/win32/nowplay.dll and $root/build/win64/nowplay.dll"
