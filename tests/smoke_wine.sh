#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zumat.exe under Wine, used as a person would: its window maps with the title "zumat" and
# a 316 x 200 client area; 192.168.1.10, Tab, 255.255.255.192 and Enter typed into it give
# the network 192.168.1.0 and the broadcast 192.168.1.63, read back through the clipboard
# (a click in the result field, Ctrl+A, Ctrl+C: Wine hands its clipboard to X); the window
# manager is offered a fixed size and no resizing (xprop); a screenshot of the window is
# written for a person to look at.
#   tests/smoke_wine.sh <zumat.exe> <screenshot.png> [<width>x<height>]
# The client area is 316 x 200 unless given: the Windows build of the system's own
# controls scales its layout by its font's height of "0" over 12, which Wine's stand-in face
# makes 13 px at 96 dpi. The points clicked in the result fields keep their proportion.
# Runs on the display DISPLAY names, or on a private Xvfb.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=display.sh
source "$here/display.sh"
# shellcheck source=zumat_window.sh
source "$here/zumat_window.sh"
exe=$1
shot=$2
size=${3:-316x200}
on_a_display "$0" "$@"

"$here/../scripts/wine-run.sh" "$exe" &
pid=$!
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
trap finish EXIT

window=$(zumat_window "$pid")
[ -n "$window" ] || {
    echo "no window titled 'zumat' appeared within 30 s" >&2
    exit 1
}
expect_zumat_size "$(xwininfo -id "$window")" "$size"

# What the window manager is offered for a window with a fixed size and a single border:
# moving, minimising and closing, but no resizing (the Motif functions' bit 0x2), and a
# minimum size equal to the maximum.
hints=$(xprop -id "$window" _MOTIF_WM_HINTS WM_NORMAL_HINTS)
echo "$hints"
functions=$(sed -n 's/^_MOTIF_WM_HINTS([^)]*) = [^,]*, \([^,]*\),.*/\1/p' <<<"$hints")
minimum=$(sed -n 's/.*minimum size: //p' <<<"$hints")
maximum=$(sed -n 's/.*maximum size: //p' <<<"$hints")
if [ -z "$functions" ] || ((functions & 0x2)); then
    echo "the window manager is offered resizing (Motif functions: ${functions:-none})" >&2
    exit 1
fi
if [ -z "$minimum" ] || [ "$minimum" != "$maximum" ]; then
    echo "no fixed size: minimum ${minimum:-none}, maximum ${maximum:-none}" >&2
    exit 1
fi

# The focus starts in the first address field.
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 60 --window "$window" 192.168.1.10
xdotool key --delay 60 --window "$window" Tab
xdotool type --delay 60 --window "$window" 255.255.255.192
xdotool key --delay 60 --window "$window" Return
sleep 0.5

# What a result field holds, copied out of it: x y are a point inside the field.
copied() {
    printf '' | xclip -selection clipboard
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
    xdotool key --delay 60 --window "$window" ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null || true
}
width=${size%x*}
height=${size#*x}
network=$(copied $((230 * width / 316)) $((120 * height / 200)))
broadcast=$(copied $((230 * width / 316)) $((145 * height / 200)))
echo "network: $network, broadcast: $broadcast"
import -window "$window" "$shot"
echo "screenshot: $shot"
[ "$network" = 192.168.1.0 ] || {
    echo "expected the network 192.168.1.0" >&2
    exit 1
}
[ "$broadcast" = 192.168.1.63 ] || {
    echo "expected the broadcast 192.168.1.63" >&2
    exit 1
}
