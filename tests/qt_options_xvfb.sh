#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt's own command-line options reach Qt through zumat's command line: on an X server
# (Xvfb, no window manager), with the environment pointing elsewhere, -platform xcb and
# -display bring the window up there, -geometry places it, and -style and -reverse are
# taken without a word on standard error. Runs on the server DISPLAY names, a private Xvfb
# under ctest:
#   tests/with_xvfb.sh tests/qt_options_xvfb.sh <zumat>
set -u
# shellcheck source=zumat_window.sh
source "$(dirname "$0")/zumat_window.sh"
exe=$1

work=$(mktemp -d)
err=$work/stderr
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$exe" -platform xcb -display "$DISPLAY" \
    -geometry +40+30 -style Fusion -reverse 2>"$err" &
pid=$!

window=$(zumat_window "$pid")
status=0
if [ -z "$window" ]; then
    echo "no viewable window titled 'zumat' on $DISPLAY within 30 s" >&2
    status=1
else
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    echo "window mapped at +$x+$y"
    if [ "$x" != 40 ] || [ "$y" != 30 ]; then
        echo "-geometry +40+30 was not applied" >&2
        status=1
    fi
    kill -0 $pid || { echo "the program ended by itself" >&2; status=1; }
fi
if [ -s "$err" ]; then
    echo "the program printed:" >&2
    cat "$err" >&2
    status=1
fi
exit $status
