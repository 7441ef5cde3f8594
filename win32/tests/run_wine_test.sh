#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one test of the Windows build under Wine, alone: on a private Xvfb, in a Wine prefix
# of its own (a hard-linked copy of the build's prepared one, made on first use), ended and
# removed afterwards.
#
#   win32/tests/run_wine_test.sh <prepared prefix> [--dpi N] <program> [args...]
#
# --dpi sets the prefix's display DPI (LogPixels) before the program starts. The program is
# a Windows program (run by Wine) or a script, which finds WINEPREFIX and DISPLAY set.
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 2 ] || {
    echo "usage: $0 prepared-prefix [--dpi N] program [args...]" >&2
    exit 2
}
base=$1
shift
dpi=""
if [ "$1" = --dpi ]; then
    dpi=$2
    shift 2
fi
if [ -z "${ZUMAT_WINE_TEST_DISPLAY:-}" ]; then
    exec env ZUMAT_WINE_TEST_DISPLAY=1 "$top/tests/with_xvfb.sh" "$0" "$base" \
        ${dpi:+--dpi "$dpi"} "$@"
fi

export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# The prepared prefix, once per build (wine-run.sh makes it, one at a time). Every use of
# it by a test (here and tests/wine_prefix.sh) holds its lock: the server this block ends
# may be no other test's.
(
    flock 9
    # Windows links Japanese faces to its UI font (FontLink\SystemLink), so that a menu
    # drawn in it shows Japanese captions; the prefix links the machine's Japanese face to
    # Wine's UI font the same way, once.
    if [ ! -f "$base/zumat-font-link-1" ]; then
        if ! said=$(ZUMAT_WINEPREFIX=$base "$top/scripts/wine-run.sh" reg add \
            'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f 2>&1); then
            echo "run_wine_test.sh: the font link could not be written into $base:" >&2
            printf '%s\n' "$said" >&2
            exit 1
        fi
        touch "$base/zumat-font-link-1"
    fi
    # Its server ends, writing the registry out, before any copy is made.
    WINEPREFIX=$base wineserver -k 2>/dev/null || true
    WINEPREFIX=$base wineserver -w 2>/dev/null || true
) 9>"$base.prepare.lock"

prefix=$(mktemp -d /tmp/wine-win32-test.XXXXXX)
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    # The server gone before its folder: Wine names a server by its prefix folder's inode,
    # which the next test's new folder may be given.
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix timeout 60 wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
}
trap finish EXIT
# Hard links for the prefix's files, which Wine reads only; copies of the registry, which it
# rewrites in place (a setting made for one test would reach the prepared prefix).
cp -al "$base/." "$prefix/"
for hive in "$base"/*.reg; do
    cp --remove-destination "$hive" "$prefix/"
done
export ZUMAT_WINEPREFIX=$prefix WINEPREFIX=$prefix
run=$top/scripts/wine-run.sh
if [ -n "$dpi" ]; then
    "$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    "$run" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
fi
case $1 in
*.exe) "$run" "$@" ;;
*) "$@" ;;
esac
