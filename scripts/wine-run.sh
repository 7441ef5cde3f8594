#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a 64-bit Windows program under Wine: the emulator of the Windows cross build (its
# build tools and its tests) and of the Windows checks.
#
#   scripts/wine-run.sh <program.exe> [args...]
#   scripts/wine-run.sh --prefix      prints the Wine prefix's path
#   scripts/wine-run.sh --help        this text
#
# The Wine prefix is ZUMAT_WINEPREFIX (default: build-windows/wine-prefix), made on first use
# without Mono and Gecko, which nothing here needs, and without Wine's menu builder. Without a display the program runs on
# a private Xvfb. The exit status is the program's.
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
source "$here/common.sh"
# The arguments after the program are the program's.
check_options --prefix -- "${1:-}"
[ $# -gt 0 ] || usage_error "names no program"
export WINEPREFIX=${ZUMAT_WINEPREFIX:-$here/../build-windows/wine-prefix}
if [ "$1" = --prefix ]; then
    echo "$WINEPREFIX"
    exit 0
fi
# shellcheck source=../tests/display.sh
source "$here/../tests/display.sh"
on_a_display "$0" "$@"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's menu builder (winemenubuilder.exe) turns every Start-menu shortcut and file type
# a program or the prefix's setup adds into menu entries, icons and MIME types in the real
# home (~/.local/share, ~/.config/menus): it is kept off, so that nothing run here writes
# outside its prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

# The prefix's settings, made once (the marker names what they are):
# - Wine waits up to 2 s for the window manager after each window it hides, and the test
#   displays have none: the test programs' windows are left unmanaged, which makes a test
#   that opens a window per row 200 times faster; zumat.exe's window stays managed, as on
#   a desktop, so that the smoke test sees what a user sees.
marker=$WINEPREFIX/zumat-prefix-1
if [ ! -f "$marker" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One setup at a time when several programs start on a new prefix.
    (
        flock 9
        if [ ! -f "$marker" ]; then
            echo "wine-run.sh: setting up the Wine prefix $WINEPREFIX" >&2
            log=$WINEPREFIX.setup.log
            if ! {
                "$wine" wineboot --init &&
                    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
                    "$wine" reg add 'HKCU\Software\Wine\AppDefaults\zumat.exe\X11 Driver' \
                        /v Managed /d Y /f
            } >"$log" 2>&1; then
                echo "wine-run.sh: the Wine prefix could not be set up; what Wine said:" >&2
                cat "$log" >&2
                df -h "$(dirname "$WINEPREFIX")" >&2
                exit 1
            fi
            rm -f "$log"
            touch "$marker"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# A Windows program with a narrow main() and fopen() (a test program, a build tool) gets
# its arguments through the ANSI code page, which cannot hold Japanese letters: a path in a
# folder such as /tmp/テスト reaches it as /tmp/???. Each argument that is an absolute path
# holding letters outside ASCII, or NAME=such a path, is therefore handed on relative to
# the current folder (a build command's is its build folder, inside the clone), where that
# relative path is ASCII; the program itself is started the same way.
arguments=()
for argument in "$@"; do
    if LC_ALL=C grep -q '[^[:print:][:space:]]' <<<"$argument"; then
        name=""
        [[ ! $argument =~ ^[A-Za-z0-9_]+=/ ]] || name=${argument%%=*}=
        path=${argument#"$name"}
        if [ "${path:0:1}" = / ]; then
            relative=$(realpath -m --relative-to=. "$path")
            LC_ALL=C grep -q '[^[:print:][:space:]]' <<<"$relative" || argument=$name$relative
        fi
    fi
    arguments+=("$argument")
done
exec "$wine" "${arguments[@]}"
