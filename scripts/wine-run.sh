#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a 64-bit Windows program under Wine: the emulator of the Windows cross build (its
# build tools and its tests) and of the Windows checks.
#
#   scripts/wine-run.sh <program.exe> [args...]
#
# The Wine prefix is ZUMAT_WINEPREFIX (default: zumat's cache folder), made on first use
# without Mono and Gecko, which nothing here needs. Without a display the program runs on
# a private Xvfb. The exit status is the program's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || {
    echo "usage: $0 program.exe [args...]" >&2
    exit 2
}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/../tests/with_xvfb.sh" "$0" "$@"
fi

export WINEPREFIX=${ZUMAT_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zumat/wine-prefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One setup at a time when several programs start on a new prefix.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "wine-run.sh: making the Wine prefix $WINEPREFIX" >&2
            "$wine" wineboot --init >/dev/null 2>&1 || true
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
