#!/usr/bin/env bash
# From a fresh machine to a running demo: installs what is missing, builds
# the native and the Windows trees, and calls the library under Wine
# against the stand-in player.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install.sh"
"$root/scripts/build.sh"
"$root/scripts/demo.sh"
