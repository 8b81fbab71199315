#!/usr/bin/env bash
# shellcheck disable=SC2016 # the stand-ins expand their own variables
# install.sh against a stand-in for apt: a failing update is tried three
# times, a few seconds apart; an install that fails after it is tried once
# more from the release's own suite, and says why when that fails too.
set -u
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install.sh"
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
mkdir "$root/bin" && cd "$root/bin" || exit 1
printf '#!/bin/sh\nexit 1\n' >dpkg-query # every package is missing
printf '#!/bin/sh\necho i386\n' >dpkg
printf '#!/bin/sh\nexec "$@"\n' >sudo
printf '#!/bin/sh\necho sleep >>"$CALLS"\n' >./sleep
cat >apt-get <<'APT'
#!/bin/sh
case " $* " in
  *" install "*" -t "*) echo "install-t-$(echo "$*" | sed 's/.* -t \([^ ]*\) .*/\1/')" >>"$CALLS"; exit "$TARGET_STATUS" ;;
  *" install "*) echo install >>"$CALLS"; exit "$INSTALL_STATUS" ;;
esac
echo "$1" >>"$CALLS"
[ "$(grep -c update "$CALLS")" -gt "$FAILING_UPDATES" ] && exit 0
echo "E: Failed to fetch http://mirror/dists/bookworm-security/main/binary-i386/Packages.xz  File has unexpected size (374820 != 376004). Mirror sync in progress?" >&2
echo "E: Some index files failed to download. They have been ignored, or old ones used instead." >&2
[ "$(grep -c update "$CALLS")" -eq 2 ] || exit 100 # the second, like some apt, exits 0 all the same
APT
chmod +x ./*

# Updates that fail, the plain install's status, the status with a target
# release, the installs wanted, the status wanted, lines wanted of the
# report that goes on, of the report that the packages came from the
# release's suite, and of the error.
while read -r failing install target want_installs want_status want_report want_suite want_error; do
  : >"$root/calls"
  output="$(CALLS="$root/calls" FAILING_UPDATES=$failing INSTALL_STATUS=$install TARGET_STATUS=$target \
    PATH="$root/bin:$PATH" bash "$script" 2>&1)"
  status=$?
  calls="$(paste -sd ' ' "$root/calls")"
  want_calls="update sleep update sleep update ${want_installs//,/ }"
  want_calls="${want_calls//SUITE/$suite}"
  report="$(grep -c '^install: apt-get update could not fetch http://mirror/.*/binary-i386/Packages.xz; going on' <<<"$output")"
  from_suite="$(grep -cE "^install: .* could not fetch http://mirror/.*, so the packages came from the release's own suite, $suite\.\$|next apt-get upgrade" <<<"$output")"
  error="$(grep -cE '^install: apt-get install failed; .* could not fetch http://mirror/.*/Packages.xz\.$|mid-sync: run scripts/setup.sh again later|^Nothing was installed' <<<"$output")"
  if [ "$calls" != "$want_calls" ] || [ "$status" != "$want_status" ] || [ "$report" != "$want_report" ] ||
    [ "$from_suite" != "$want_suite" ] || [ "$error" != "$want_error" ]; then
    printf 'updates failing %s, install %s, from the suite %s: calls "%s", status %s, %s report, %s suite and %s error lines\n%s\n' \
      "$failing" "$install" "$target" "$calls" "$status" "$report" "$from_suite" "$error" "$output"
    exit 1
  fi
done <<'CASES'
2 0 0 install 0 0 0 0
2 100 0 install 100 0 0 0
3 100 100 install,install-t-SUITE 100 1 0 3
3 100 0 install,install-t-SUITE 0 1 2 0
3 0 0 install 0 1 0 0
CASES
