#!/usr/bin/env bash
# From a fresh machine to a running demo: installs what is missing, builds
# the native and the Windows trees, and calls the library under Wine
# against the stand-in player. Says how long each step took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

for step in install build demo; do
  started="$SECONDS"
  "$root/scripts/$step.sh"
  echo "== $step: $((SECONDS - started)) s"
done
