#!/bin/sh
# Runs a Windows program of the build under wine, in the build's own wine prefix: headless,
# without the mono and gecko set-up that would stall without a network, and quiet.
# "wine-run.sh --boot" prepares the prefix; "wine-run.sh --stop" ends its wineserver.
set -e
: "${ZENOR_WINEPREFIX:?the build directory's wine prefix}"
export WINEPREFIX="$ZENOR_WINEPREFIX"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEARCH=win64
unset DISPLAY

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
boot() {
  mkdir -p "$WINEPREFIX"
  # One set-up at a time: the build discovers tests of several programs at once.
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1 || true
  ) 9>"$WINEPREFIX.lock"
}

case "$1" in
  --boot) boot ;;
  --stop) wineserver -k 2>/dev/null || true ;;
  *) [ -f "$WINEPREFIX/system.reg" ] || boot; exec "$wine" "$@" ;;
esac
