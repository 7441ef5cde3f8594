# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the tests of zumat.exe under Wine.

# Waits up to 30 s for a visible window titled "zumat" on the display and prints its X
# window id; prints nothing when none appeared.
zumat_window() {
    local window=""
    for _ in $(seq 1 300); do
        window=$(xdotool search --onlyvisible --name '^zumat$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}
