#!/usr/bin/env bash
# Installs what is missing, builds zumat and runs every test. Apart from installing missing
# build and test packages it changes nothing on the machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/common.sh"
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils weston qt6-wayland \
    ibus ibus-anthy xdotool dbus-daemon at-spi2-core python3-pyatspi
# The whole suite, whatever configured build/ before (run.sh turns the tests off there),
# and a failure if ctest finds no test at all.
configure_and_build "$top/build" -DBUILD_TESTING=ON -DZUMAT_BUILD_GUI=ON -DZUMAT_SANITIZE=OFF \
    -DZUMAT_FUZZ=OFF -DZUMAT_HARDEN=ON
cd "$top/build"
ctest --output-on-failure --timeout 600 --no-tests=error
"$top/scripts/ci-sanitize.sh"
"$top/scripts/ci-fuzz.sh"
"$top/scripts/ci-packaging.sh" "$top/build"
