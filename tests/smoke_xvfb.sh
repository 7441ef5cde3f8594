#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real program on a real X server and checks that its window maps with the
# title "zumat", a 316 x 200 client area and the icon name "zumat" (xwininfo and xprop).
# It runs on the X server that DISPLAY names; under ctest that is a private Xvfb:
#   tests/with_xvfb.sh tests/smoke_xvfb.sh <zumat>
set -u
# shellcheck source=zumat_window.sh
source "$(dirname "$0")/zumat_window.sh"
exe=$1

QT_QPA_PLATFORM=xcb "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

window=$(zumat_window "$pid")
if [ -z "$window" ]; then
    echo "no viewable window titled 'zumat' appeared within 30 s" >&2
    exit 1
fi
expect_zumat_size "$(xwininfo -id "$window")" || exit 1
kill -0 $pid || { echo "the program ended by itself" >&2; exit 1; }

# Task bars that list minimised windows show their icon name: the EWMH property, and the
# older ICCCM one that Qt itself does not write.
props=$(xprop -id "$window" _NET_WM_ICON_NAME WM_ICON_NAME 2>&1)
echo "$props"
[[ $props == *'_NET_WM_ICON_NAME(UTF8_STRING) = "zumat"'* ]] ||
    { echo 'expected _NET_WM_ICON_NAME "zumat"' >&2; exit 1; }
[[ $props == *'WM_ICON_NAME(STRING) = "zumat"'* ]] ||
    { echo 'expected WM_ICON_NAME "zumat"' >&2; exit 1; }
