#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the input-method case of test_input_routes with a real input method: a private
# session bus, ibus with the Japanese engine anthy, keys typed with xdotool, on the X
# server DISPLAY names (a private Xvfb under ctest):
#   tests/with_xvfb.sh tests/ime_xvfb.sh path/to/test_input_routes
# Exits 77 (skipped) when ibus, anthy or xdotool is not installed.
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
test_bin=$1
for tool in ibus-daemon ibus xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || {
        echo "skipped: $tool is not installed"
        exit 77
    }
done
[ -e /usr/share/ibus/component/anthy.xml ] || {
    echo "skipped: ibus-anthy is not installed"
    exit 77
}

if [ -z "${ZUMAT_IME_INNER:-}" ]; then
    # The anthy engine is a Python program of Debian's: it needs the system's python3.
    exec env PATH="/usr/bin:$PATH" ZUMAT_IME_INNER=1 dbus-run-session -- "$0" "$test_bin"
fi

ibus-daemon --xim --daemonize --replace --panel=disable --cache=refresh
trap 'ibus exit >/dev/null 2>&1 || true' EXIT
for _ in $(seq 1 40); do
    ibus engine anthy >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = anthy ] && break
    sleep 0.25
done
[ "$(ibus engine 2>/dev/null)" = anthy ] || { echo "ibus did not take the anthy engine" >&2; exit 1; }

QT_IM_MODULE=ibus XMODIFIERS=@im=ibus QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME='' \
    ZUMAT_TEST_INPUT_METHOD=1 "$test_bin" a_real_input_method_composes_nothing
