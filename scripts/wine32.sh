# Shell helpers for the 32-bit Windows programs: they run natively where the
# kernel runs 32-bit programs, and under qemu-i386 user emulation where it
# does not or where NOWPLAY_32BIT=emulated asks for it. Source it after
# setting $root.

# Written into the ELF header's padding (ignored by the kernel and by qemu)
# of a copy of Wine's 32-bit loader: the emulation handler matches these
# bytes only, so that no other 32-bit program on the machine is handed to
# qemu, and the copy runs emulated even where the kernel could run it.
wine32_mark=nowplay

# The copy of Wine whose 32-bit loader runs emulated.
wine32_emulated_tree="$root/build/wine32-emulated"

# Prints how 32-bit programs run here, native or emulated; fails saying why
# when they cannot run at all.
wine32_mode() {
  case "${NOWPLAY_32BIT:-}" in
    "")
      if /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo native
        return 0
      fi
      ;;
    emulated) ;;
    *)
      echo "NOWPLAY_32BIT is '$NOWPLAY_32BIT'; it is either unset or 'emulated'" >&2
      return 1
      ;;
  esac
  if ! command -v qemu-i386-static >/dev/null || [ ! -x /usr/lib/wine/wine ]; then
    echo "32-bit programs must run emulated here, but qemu-i386-static or 32-bit Wine is missing;" \
      "scripts/install.sh installs them (with NOWPLAY_32BIT=emulated where the kernel runs 32-bit programs)" >&2
    return 1
  fi
  echo emulated
}

# Copies Wine's loaders into $wine32_emulated_tree and marks the 32-bit one.
# Wine finds its libraries, its server and its data relative to the
# loader's own place, hence the links; a 64-bit process starts a 32-bit one
# through the loader beside its own, so both are copied.
wine32_make_emulated_tree() {
  local dir="$wine32_emulated_tree"
  mkdir -p "$dir/lib/wine" "$dir/share"
  cp --remove-destination /usr/lib/wine/wine /usr/lib/wine/wine64 "$dir/lib/wine/"
  printf '%s' "$wine32_mark" | dd of="$dir/lib/wine/wine" bs=1 seek=9 conv=notrunc status=none
  ln -sfn /usr/lib/wine/wineserver "$dir/lib/wine/wineserver"
  ln -sfn /usr/lib/x86_64-linux-gnu "$dir/lib/x86_64-linux-gnu"
  ln -sfn /usr/lib/i386-linux-gnu "$dir/lib/i386-linux-gnu"
  ln -sfn /usr/share/wine "$dir/share/wine"
}

# wine32_loader MODE: the Wine loader that makes prefixes and starts the
# 64-bit programs. Emulated, it is the copy's 64-bit one, whose 32-bit
# sibling is the marked loader; it must then be WINELOADER too.
wine32_loader() {
  if [ "$1" = emulated ]; then
    echo "$wine32_emulated_tree/lib/wine/wine64"
  else
    echo wine
  fi
}

# wine32_run MODE COMMAND...: runs COMMAND, under the emulation handler when
# MODE is emulated.
wine32_run() {
  if [ "$1" = emulated ]; then
    "$root/scripts/emulate32.sh" "${@:2}"
  else
    "${@:2}"
  fi
}
