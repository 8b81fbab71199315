#!/usr/bin/env bash
# shellcheck disable=SC2016 # the stand-ins expand their own variables
# install.sh against a stand-in for apt: a failing update is tried three
# times, a few seconds apart, and an install that fails after it says why.
set -u
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install.sh"
mkdir "$root/bin" && cd "$root/bin" || exit 1
printf '#!/bin/sh\nexit 1\n' >dpkg-query # every package is missing
printf '#!/bin/sh\necho i386\n' >dpkg
printf '#!/bin/sh\nexec "$@"\n' >sudo
printf '#!/bin/sh\necho sleep >>"$CALLS"\n' >./sleep
cat >apt-get <<'APT'
#!/bin/sh
echo "$1" >>"$CALLS"
[ "$1" = install ] && exit "$INSTALL_STATUS"
[ "$(grep -c update "$CALLS")" -gt "$FAILING_UPDATES" ] && exit 0
echo "E: Failed to fetch http://mirror/dists/bookworm-security/main/binary-i386/Packages.xz  File has unexpected size (374820 != 376004). Mirror sync in progress?" >&2
echo "E: Some index files failed to download. They have been ignored, or old ones used instead." >&2
[ "$(grep -c update "$CALLS")" -eq 2 ] || exit 100 # the second, like some apt, exits 0 all the same
APT
chmod +x ./*

# Updates that fail, the install's status, the status wanted, report lines
# wanted, lines of the error wanted.
while read -r failing install want_status want_report want_error; do
  : >"$root/calls"
  output="$(CALLS="$root/calls" FAILING_UPDATES=$failing INSTALL_STATUS=$install PATH="$root/bin:$PATH" bash "$script" 2>&1)"
  status=$?
  calls="$(paste -sd ' ' "$root/calls")"
  report="$(grep -c '^install: apt-get update could not fetch http://mirror/.*/binary-i386/Packages.xz; going on' <<<"$output")"
  error="$(grep -cE '^install: apt-get install failed; .* could not fetch http://mirror/.*/Packages.xz\.$|mid-sync: run scripts/setup.sh again later|^Nothing was installed' <<<"$output")"
  if [ "$calls" != "update sleep update sleep update install" ] || [ "$status" != "$want_status" ] ||
    [ "$report" != "$want_report" ] || [ "$error" != "$want_error" ]; then
    printf 'updates failing %s, install %s: calls "%s", status %s, %s report and %s error lines\n%s\n' \
      "$failing" "$install" "$calls" "$status" "$report" "$error" "$output"
    exit 1
  fi
done <<'CASES'
2 0 0 0 0
3 100 100 1 3
3 0 0 1 0
CASES
