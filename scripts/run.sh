#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds zumat (the release preset, in build/) and opens its window
# on the current display.
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}"
build_preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: zumat is built at $top/build/qt/zumat but there is no screen to open it on." >&2
    echo "Run it from a desktop session (X11 or Wayland), or over ssh -X." >&2
    exit 1
fi
exec "$top/build/qt/zumat"
