#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows builds, from a fresh Debian 12 machine to the packages: installs what is
# missing (MinGW-w64, Wine, NSIS, the test tools); builds zumat.exe made of the system's
# own controls (the windows-native preset, build-win32/: MinGW only, no Qt), checks it and
# runs its tests under Wine, each on an Xvfb and a Wine prefix of its own; then the Qt
# build: builds the static Qt for Windows once
# into its cache (scripts/windows-qt.sh), cross-builds zumat.exe and its tests (the
# windows preset, build-windows/), checks the exe (imports, subsystem, resources), runs
# every test under Wine on one private Xvfb, makes the zip and the installer
# (build-windows/packages/), tries the installer under Wine and checks the packages
# (check-windows-packages.sh: their sums, a second build from a clone elsewhere, signing).
#
#   scripts/windows.sh               all of it
#   scripts/windows.sh --if-cached   the test command's stage: the same, but the Qt build
#                                    outside CI only when the Qt cache is there (the
#                                    native build always runs); with CI=true it builds
#                                    Qt first when it is missing
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"

"$top/scripts/deps.sh" "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"

# The build made of Windows' own controls: always.
echo "=== Windows (system controls): build-win32/"
build_preset windows-native
"$top/win32/tests/check_exe.sh" "$top/build-win32/zumat.exe"
(cd "$top" && tests/with_xvfb.sh ctest --preset windows-native)

qt=$("$top/scripts/windows-qt.sh" --path)
if [ "${1:-}" = --if-cached ] && [ ! -x "$qt/bin/qt-cmake" ]; then
    if [ "${CI:-}" != true ]; then
        echo "Windows (Qt) stage not run: no Qt for Windows in $qt (scripts/windows.sh builds it)"
        exit 0
    fi
    echo "Windows (Qt) stage: no Qt for Windows in $qt; building it first (CI=true)"
fi
echo "=== Windows (Qt): build-windows/"
ZUMAT_WINDOWS_QT=$("$top/scripts/windows-qt.sh")
export ZUMAT_WINDOWS_QT
# The build and the tests' Wine prefix take about 1.3 GB: the room there is for them.
df -h "$top" "$(dirname "$ZUMAT_WINDOWS_QT")" || true
build_preset windows
exe=$top/build-windows/zumat.exe
"$top/scripts/check-windows-exe.sh" "$exe"
# One display for every test: Wine's desktop and clipboard belong to one X server.
(cd "$top" && tests/with_xvfb.sh ctest --preset windows)
build_preset windows --target windows_packages
"$top/tests/with_xvfb.sh" "$top/tests/installer_wine.sh" \
    "$top"/build-windows/packages/zumat-*-windows-x64-setup.exe
ls -l "$top"/build-windows/packages/zumat-* "$top"/build-windows/packages/SHA256SUMS
"$top/scripts/check-windows-packages.sh" "$top/build-windows"
