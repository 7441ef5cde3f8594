# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests that look at the real program's window on an X display.

# Waits up to 30 s for a visible window titled "zumat" on the display and prints its X
# window id; prints nothing when none appeared, or when the process <pid>, if given, ended
# before one did.
zumat_window() { # [pid]
    local window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^zumat$' 2>/dev/null | sed -n 1p) || true
        [ -n "$window" ] && break
        [ -z "${1:-}" ] || kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "$window"
}

# Given what xwininfo printed of the window, says its size and fails unless the client
# area is zumat's 316 x 200, or the <width>x<height> given.
expect_zumat_size() { # xwininfo-output [WxH]
    local width height expected=${2:-316x200}
    width=$(awk '/Width:/ {print $2}' <<<"$1")
    height=$(awk '/Height:/ {print $2}' <<<"$1")
    echo "window mapped: $width x $height"
    if [ "${width}x$height" != "$expected" ]; then
        echo "expected a client area of ${expected/x/ x }" >&2
        return 1
    fi
}
