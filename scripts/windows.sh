#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build, from a fresh Debian 12 machine to the packages: installs what is
# missing (MinGW-w64, Wine, NSIS, the test tools); cross-builds zumat.exe, made of the
# system's own controls, and its tests (the windows preset, build-windows/: MinGW-w64
# only); checks the exe (header, imports, resources, stack protector, size); runs every
# test under Wine, each on an Xvfb and a Wine prefix of its own; makes the zip and the
# installer (build-windows/packages/), tries the installer under Wine and checks the
# packages (check-windows-packages.sh: their sums, a second build from a clone elsewhere,
# signing).
#
#   scripts/windows.sh           all of it
#   scripts/windows.sh --help    this text
#
# The Wine prefix the tests copy is build-windows/wine-prefix (ZUMAT_WINEPREFIX moves it).
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options -- "$@"
[ $# -eq 0 ] || usage_error "takes no arguments: $*"

"$top/scripts/deps.sh" "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
build=$top/build-windows
export ZUMAT_WINEPREFIX=${ZUMAT_WINEPREFIX:-$build/wine-prefix}
build_preset windows
exe=$build/zumat.exe
"$top/scripts/check-windows-exe.sh" "$exe"
(cd "$top" && ctest --preset windows --parallel "$(nproc)")
build_preset windows --target windows_packages
"$top/tests/with_xvfb.sh" "$top/tests/installer_wine.sh" \
    "$build"/packages/zumat-*-windows-x64-setup.exe
ls -l "$build"/packages/zumat-* "$build"/packages/SHA256SUMS
"$top/scripts/check-windows-packages.sh" "$build"
