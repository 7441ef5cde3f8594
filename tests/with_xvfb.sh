#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private X server (Xvfb) and stops the server when the command ends:
#
#   tests/with_xvfb.sh [--screen <W>x<H>x<depth>] <command> [args...]   (default 1024x768x24)
#
# Xvfb picks a free display number itself and reports it on a pipe (-displayfd), so runs
# side by side never race for a number and nothing is kept in a temporary folder. The
# command gets DISPLAY; the script ends with the command's exit status. -noreset keeps the
# server as it is when its last client leaves, so that a test's clients coming and going
# do not wait for a server reset.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
screen=1024x768x24
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi
[ $# -gt 0 ] || {
    echo "usage: $0 [--screen WxHxD] command [args...]" >&2
    exit 2
}

xvfb_pid=""
# shellcheck disable=SC2317 # run by the EXIT trap
stop_xvfb() {
    [ -z "$xvfb_pid" ] && return
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap stop_xvfb EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Xvfb writes the display number to its standard output, the pipe read here, once it
# accepts connections; its messages go to standard error.
exec {from_xvfb}< <(exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset)
xvfb_pid=$!
display=""
read -r -t 30 -u "$from_xvfb" display || true
if [ -z "$display" ]; then
    echo "with_xvfb.sh: Xvfb did not start (its messages, if any, are above)" >&2
    exit 1
fi
export DISPLAY=":$display"

status=0
"$@" || status=$?
exit "$status"
