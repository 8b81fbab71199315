# Shell helpers shared by the demo and the benchmark: the Wine prefix, the
# registry entry that names the player's program, and the stand-in player.
# Source it after setting $root; it sets $build, $e2e, $wine and the Wine
# variables.

# The 32-bit tree where this machine runs 32-bit programs; where it does not
# (a kernel without 32-bit support), the 64-bit tree with its own stand-in.
if wine --version >/dev/null 2>&1; then
  build="$root/build/win32"
  wine=wine
else
  build="$root/build/win64"
  wine=/usr/lib/wine/wine64
  export WINELOADER="$wine"
fi
e2e="$build/tests/e2e"

WINE="$wine" "$root/scripts/wine-prefix.sh" "$build/wineprefix"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

# Drive Z: is the Unix root in every Wine prefix.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

standin_pid=""
standin_finish() {
  if [ -n "$standin_pid" ]; then
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
  fi
  "$wine" reg delete 'HKCR\Winamp.File' /f >/dev/null 2>&1 || true
}
trap standin_finish EXIT

# standin_start DIR [PLAYER OPTION...]: names DIR/Player/winamp.exe as the
# player's program in the registry and starts the stand-in player, which
# writes its playlist there; returns when its window is up.
standin_start() {
  local dir="$1"
  shift
  mkdir -p "$dir/Player"
  rm -f "$dir/ready"
  "$wine" reg add 'HKCR\Winamp.File\shell\Play\command' /ve \
    /d "\"$(windows_path "$dir/Player/winamp.exe")\" \"%1\"" /f >/dev/null
  "$wine" "$e2e/standin_player.exe" --playlist-to="$(windows_path "$dir/Player/WINAMP.m3u")" \
    --ready-file="$(windows_path "$dir/ready")" "$@" >/dev/null 2>&1 </dev/null &
  standin_pid=$!
  for _ in $(seq 150); do
    [ -f "$dir/ready" ] && return 0
    sleep 0.1
  done
  echo "the stand-in player did not start" >&2
  return 1
}
