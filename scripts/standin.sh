# Shell helpers shared by the demo and the benchmark: the Wine prefix, the
# registry entry that names the player's program, and the stand-in player.
# Source it after setting $root; it sets $wine, $standin and the Wine
# variables.
#
# The 32-bit programs run as the tests run them (scripts/wine32.sh):
# natively with the 32-bit tree's stand-in and prefix, or emulated with the
# 64-bit tree's, the calling script then running again under
# scripts/emulate32.sh. $wine runs programs of either bitness.
source "$root/scripts/wine32.sh"
wine32="$(wine32_mode)"
if [ "$wine32" = emulated ]; then
  if [ -z "${NOWPLAY_EMULATION_HANDLER:-}" ]; then
    exec "$root/scripts/emulate32.sh" "$0" "$@"
  fi
  player_build="$root/build/win64"
  export WINELOADER="$(wine32_loader emulated)"
else
  player_build="$root/build/win32"
fi
wine="$(wine32_loader "$wine32")"
standin="$player_build/tests/e2e/standin_player.exe"

WINE="$wine" "$root/scripts/wine-prefix.sh" "$player_build/wineprefix" "$root/build/wineprefix"
export WINEPREFIX="$player_build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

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
  "$wine" "$standin" --playlist-to="$(windows_path "$dir/Player/WINAMP.m3u")" \
    --ready-file="$(windows_path "$dir/ready")" "$@" >/dev/null 2>&1 </dev/null &
  standin_pid=$!
  for _ in $(seq 150); do
    [ -f "$dir/ready" ] && return 0
    sleep 0.1
  done
  echo "the stand-in player did not start" >&2
  return 1
}
