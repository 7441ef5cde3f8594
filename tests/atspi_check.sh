#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reads the real program back over the accessibility bus (AT-SPI), as a screen reader does:
# the window's frame, the names of the twelve fields, and the text-changed events that
# Calculate raises; then writes into the fields as an assistive technology may (with xclip
# as the clipboard's owner and xdotool to type). Runs on the X server DISPLAY names (a
# private Xvfb under ctest):
#   tests/with_xvfb.sh tests/atspi_check.sh <zumat>
# Exits 77 (skipped) only when a program it needs is missing.
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # the system's Python, which python3-pyatspi installs into

missing=()
command -v dbus-run-session >/dev/null || missing+=(dbus-run-session)
command -v xclip >/dev/null || missing+=(xclip)
command -v xdotool >/dev/null || missing+=(xdotool)
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || missing+=(at-spi2-core)
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: not installed: ${missing[*]}"
    exit 77
fi

if [ -z "${ZUMAT_ATSPI_INNER:-}" ]; then
    exec env ZUMAT_ATSPI_INNER=1 dbus-run-session -- "$0" "$exe"
fi

# A private session bus (dbus-run-session) starts the accessibility bus on demand; Qt
# joins it without waiting for a desktop to switch accessibility on.
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
"$python" "$here/atspi_check.py"
