#!/usr/bin/env bash
# Installs what the build and the tests need and is not there yet: the host
# compiler with GoogleTest (whose sources the Windows tests build too), clang
# with its sanitizer and fuzzer runtimes, the MinGW-w64 cross compilers for
# 32 and 64 bits, Wine for both (32-bit Wine needs Debian's i386
# architecture), qemu's user-mode emulation of 32-bit x86 for machines whose
# kernel runs no 32-bit programs (Debian registers no handler for it on x86,
# scripts/emulate32.sh does while the tests run), and Python and git, which
# pack the release archive.
set -euo pipefail

packages=(cmake g++ make libgtest-dev googletest clang libclang-rt-14-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 qemu-user-static python3 git)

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
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
