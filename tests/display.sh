# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that need an X display.

# on_a_display <script> [args...]: when DISPLAY names no display, runs the script again
# with its arguments on a private Xvfb (with_xvfb.sh), which ends the caller with the
# script's exit status; returns at once when there is a display. Called as
#   on_a_display "$0" "$@"
on_a_display() {
    [ -z "${DISPLAY:-}" ] || return 0
    exec "$(dirname "${BASH_SOURCE[0]}")/with_xvfb.sh" "$@"
}
