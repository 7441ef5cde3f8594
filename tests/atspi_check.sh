#!/usr/bin/env bash
# Reads the real program back over the accessibility bus (AT-SPI) on Xvfb, as a screen
# reader does: the window's frame, the names of the twelve fields, and the text-changed
# events that Calculate raises. Exits 77 (skipped) only when a program it needs is missing.
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # the system's Python, which python3-pyatspi installs into

missing=()
for program in xvfb-run dbus-run-session; do
    command -v "$program" >/dev/null || missing+=("$program")
done
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || missing+=(at-spi2-core)
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "skipped: not installed: ${missing[*]}"
    exit 77
fi

if [ -z "${ZUMAT_ATSPI_INNER:-}" ]; then
    exec env ZUMAT_ATSPI_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" \
        dbus-run-session -- "$0" "$exe"
fi

# A private session bus (dbus-run-session) starts the accessibility bus on demand; Qt
# joins it without waiting for a desktop to switch accessibility on.
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
"$python" "$here/atspi_check.py"
