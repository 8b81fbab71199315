#!/usr/bin/env bash
# Installs what the build and the tests need and is not there yet, in one
# package transaction: the host compiler with GoogleTest (whose sources the
# Windows tests build too), clang with its sanitizer and fuzzer runtimes,
# the MinGW-w64 cross compilers for 32 and 64 bits (their win32 thread
# model only, which the build uses), Wine for both (32-bit Wine needs
# Debian's i386 architecture), and Python and git, which pack the release
# archive. qemu's user-mode emulation of 32-bit x86 is added only where the
# kernel runs no 32-bit programs, or NOWPLAY_32BIT=emulated asks for it
# (Debian registers no handler for it on x86, scripts/emulate32.sh does
# while the tests run).
#
# A mirror caught mid-sync serves indexes that do not match its release
# file, so apt-get update is tried three times, a few seconds apart; if
# indexes still fail, it says which and installs from the lists apt has.
# When that install fails (an i386 library then has no twin of its amd64
# version), the same transaction is tried once more with the release's own
# suite as the target release, which takes both halves from the release.
# Never otherwise: with every index there, a target release would prefer
# older packages to security updates.
set -euo pipefail

packages=(cmake g++ make libgtest-dev googletest clang libclang-rt-14-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 wine wine32:i386 wine64 python3 git)

# A 32-bit x86 program of 96 bytes that only exits with 42.
runs_32bit_programs() {
  local program status=0
  program="$(mktemp)"
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08'\
'\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'\
'\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00'\
'\x05\x00\x00\x00\x00\x10\x00\x00\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80' >"$program"
  chmod +x "$program"
  "$program" 2>/dev/null || status=$?
  rm -f "$program"
  [ "$status" -eq 42 ]
}
if [ "${NOWPLAY_32BIT:-}" = emulated ] || ! runs_32bit_programs; then
  packages+=(qemu-user-static)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi

# apt-get update can exit 0 yet print "Failed to fetch <url>": that counts
# as a failed try too. The C locale keeps those words English, to be found.
update_log="$(mktemp)"
trap 'rm -f "$update_log"' EXIT
for try in 1 2 3; do
  status=0
  LC_ALL=C $sudo apt-get update -q -o Acquire::Retries=3 2>&1 | tee "$update_log" || status=$?
  failed="$(sed -n 's/.*Failed to fetch \([^ ]*\).*/\1/p' "$update_log" | sort -u | paste -sd ' ')"
  if [ "$status" -eq 0 ] && [ -z "$failed" ]; then break; fi
  if [ "$try" -lt 3 ]; then sleep 5; fi
done
if [ -n "$failed" ]; then
  echo "install: apt-get update could not fetch $failed; going on with the package lists apt has" >&2
elif [ "$status" -ne 0 ]; then
  # No index named, so no sync to wait for: apt has said what failed.
  exit "$status"
fi

# One transaction: when it fails, nothing was installed.
install() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$@" "${missing[@]}"
}
status=0
install || status=$?
if [ "$status" -eq 0 ] || [ -z "$failed" ]; then exit "$status"; fi

suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ -n "$suite" ]; then
  status=0
  install -t "$suite" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "install: apt-get update could not fetch $failed, so the packages came from the release's own suite, $suite." >&2
    echo "The newest security updates of those libraries come with the next apt-get upgrade, once the registry is whole." >&2
    exit 0
  fi
fi
echo "install: apt-get install failed; apt-get update could not fetch $failed." >&2
echo "The package registry appears to be mid-sync: run scripts/setup.sh again later." >&2
echo "Nothing was installed." >&2
exit "$status"
