#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds zumat (the release preset, in build/) and opens its window
# on the current display.
#
#   scripts/run.sh                      build and open the window
#   scripts/run.sh -- <zumat's args>    build and start zumat with these arguments, e.g.
#                                       scripts/run.sh -- --version
#   scripts/run.sh --help               this text
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options -- "$@"
if [ $# -gt 0 ]; then
    [ "$1" = -- ] || usage_error "zumat's arguments come after --: $1"
    shift
fi
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}"
build_preset release
# zumat's own options (--help, --version, -platform offscreen, ...) may need no display.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: zumat is built at $top/build/qt/zumat but there is no screen to open it on." >&2
    echo "Run it from a desktop session (X11 or Wayland), or over ssh -X." >&2
    exit 1
fi
exec "$top/build/qt/zumat" "$@"
