#!/usr/bin/env bash
# A failed part fails the run, once every part has ended.
set -u
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/../../scripts/parts.sh"

part passes true
part fails false
part slower sh -c 'sleep 1 && touch "$1"' sh "$root/slower-ended"
if parts_wait >/dev/null; then
  echo "a failed part did not fail the run"
  exit 1
fi
[ -f "$root/slower-ended" ] || { echo "the run ended before every part had"; exit 1; }
