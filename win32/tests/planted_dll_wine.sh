#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zumat.exe under Wine runs no DLL planted where a program's default search would find it:
# its own folder (an unpacked zip in Downloads) and the folder it is started from. The
# names planted are every DLL the program loads at run time, read from Wine's +loaddll
# trace of a start that uses the window (typing, the context menu) and of a start with an
# argument (--version, which reads the command line through shell32). The DLL planted
# (tests/planted_dll_win.cpp) writes "<its path>.loaded" when it is loaded.
# A doctored copy of the program, built to search the default way, must be caught: if it
# loads no planted copy either, the test could not fail, and fails.
#   win32/tests/planted_dll_wine.sh <zumat.exe> <doctored zumat.exe> <planted.dll>
# Runs in the Wine prefix WINEPREFIX names, on DISPLAY (win32/tests/run_wine_test.sh).
# shellcheck source=../../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/strict.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tests/zumat_window.sh
source "$top/tests/zumat_window.sh"
run=$top/scripts/wine-run.sh
exe=$(realpath "$1")
doctored=$(realpath "$2")
planted=$(realpath "$3")
work=$(mktemp -d)
pid=""
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$pid" ] || wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Starts the program from the current folder, uses its window, closes it.
use_window() { # program
    "$run" "$1" &
    pid=$!
    local window
    window=$(zumat_window "$pid")
    [ -n "$window" ] || {
        echo "no window titled 'zumat' appeared" >&2
        return 1
    }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.3
    xdotool type --delay 50 --window "$window" 10.0
    xdotool mousemove --window "$window" 120 20 click 3
    sleep 0.5
    xdotool key --window "$window" Escape
    sleep 0.3
    xdotool key --window "$window" alt+F4 2>/dev/null || true
    sleep 0.5
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

# The names the program loads, from Wine's trace (its own process: the line with the
# program's own load names the thread prefix).
mkdir "$work/trace"
cp "$exe" "$work/trace/zumat.exe"
(cd "$work/trace" && WINEDEBUG=+loaddll use_window "$work/trace/zumat.exe") 2>"$work/loads"
(cd "$work/trace" && WINEDEBUG=+loaddll "$run" "$work/trace/zumat.exe" --version) \
    >/dev/null 2>>"$work/loads"
names=$(sed -n 's/.*Loaded L"[^"]*\\\([^"\\]*\)" at .*/\1/p' "$work/loads" | tr '[:upper:]' '[:lower:]' |
    grep -v '^zumat\.exe$' | grep -E '\.(dll|drv)$' | sort -u)
[ -n "$names" ] || {
    echo "FAIL: the trace names no DLL" >&2
    exit 1
}
echo "loaded at run time: $(tr '\n' ' ' <<<"$names")"

# Plants every name beside the program and in the start folder, then starts it from there.
planted_loads() { # program -> prints the planted copies that were loaded
    local place
    place=$work/$(basename "$1" .exe)
    rm -rf "$place"
    mkdir -p "$place/app" "$place/start"
    cp "$1" "$place/app/zumat.exe"
    local name
    while read -r name; do
        cp "$planted" "$place/app/$name"
        cp "$planted" "$place/start/$name"
    done <<<"$names"
    (cd "$place/start" && use_window "$place/app/zumat.exe") >/dev/null 2>&1 || true
    # A planted shell32 without CommandLineToArgvW would leave the window open: not for long.
    (cd "$place/start" && timeout 30 "$run" "$place/app/zumat.exe" --version) >/dev/null 2>&1 ||
        true
    find "$place" -name '*.loaded' | sed "s|^$place/||" | sort
}

loaded=$(planted_loads "$exe")
caught=$(planted_loads "$doctored")
echo "the doctored copy loaded: $(tr '\n' ' ' <<<"${caught:-nothing}")"
if [ -n "$loaded" ]; then
    echo "FAIL: zumat.exe loaded planted DLLs: $(tr '\n' ' ' <<<"$loaded")" >&2
    exit 1
fi
if [ -z "$caught" ]; then
    echo "FAIL: the doctored copy loaded no planted DLL either: this test could not fail" >&2
    exit 1
fi
echo "zumat.exe loaded none of the $(wc -l <<<"$names") planted names"
