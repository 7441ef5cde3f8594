#!/usr/bin/env bash
# Installs what is missing, builds zumat and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/common.sh"
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils dbus-daemon at-spi2-core python3-pyatspi
configure_and_build "$top/build"
cd "$top/build"
ctest --output-on-failure --timeout 600
"$top/scripts/ci-sanitize.sh"
"$top/scripts/ci-fuzz.sh"
"$top/scripts/ci-packaging.sh" "$top/build"
