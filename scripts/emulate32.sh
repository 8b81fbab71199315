#!/usr/bin/env bash
# Runs a command with the marked 32-bit Wine loader (scripts/wine32.sh)
# handed to qemu-i386 by the kernel's binfmt_misc, and removes that handler
# when the command ends, however it ends. The handler has a name of this run
# alone, so that runs side by side do not remove each other's.
# Usage: scripts/emulate32.sh COMMAND [ARG...]   (root, or sudo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/wine32.sh"

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
qemu="$(command -v qemu-i386-static)" || {
  echo "emulate32: qemu-i386-static is missing; scripts/install.sh installs it" >&2
  exit 1
}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

misc=/proc/sys/fs/binfmt_misc
handler="nowplay-i386-$$"
if [ ! -e "$misc/register" ]; then
  $sudo mount -t binfmt_misc binfmt_misc "$misc" || {
    echo "emulate32: cannot mount $misc, which the emulation of 32-bit programs needs" >&2
    exit 1
  }
fi
remove_handler() {
  if [ -e "$misc/$handler" ]; then
    echo -1 | $sudo tee "$misc/$handler" >/dev/null
  fi
}
trap remove_handler EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The start of the marked loader: a 32-bit little-endian ELF whose
# padding holds the mark. F: qemu is opened now, so that it is found from
# any mount namespace.
magic="\\x7fELF\\x01\\x01\\x01\\x00\\x00$wine32_mark"
mask="$(printf '\\xff%.0s' $(seq $((9 + ${#wine32_mark}))))"
printf ':%s:M::%s:%s:%s:F\n' "$handler" "$magic" "$mask" "$qemu" | $sudo tee "$misc/register" >/dev/null

# qemu gives a 32-bit program 4 GiB by default. Wine then reserves the part
# above the 2 GiB a Windows program may use, and qemu 7.2, which takes
# MAP_FIXED_NOREPLACE for a mere hint, makes that take a minute of CPU in
# every process; with 2 GiB and room for the stack above it, a second.
export QEMU_RESERVED_VA=0x81000000
export NOWPLAY_EMULATION_HANDLER="$handler"
"$@"
