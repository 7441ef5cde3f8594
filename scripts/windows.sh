#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build, from a fresh Debian 12 machine to the packages: installs what is
# missing (MinGW-w64, Wine, NSIS, the test tools), builds the static Qt for Windows once
# into its cache (scripts/windows-qt.sh), cross-builds zumat.exe and its tests (the
# windows preset, build-windows/), checks the exe (imports, subsystem, resources), runs
# every test under Wine on one private Xvfb, makes the zip and the installer
# (build-windows/packages/) and tries the installer under Wine.
#
#   scripts/windows.sh               all of it
#   scripts/windows.sh --if-cached   the same, but only when the Qt cache is there
#                                    (the test command: it never builds Qt)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"

qt=$("$top/scripts/windows-qt.sh" --path)
if [ "${1:-}" = --if-cached ] && [ ! -x "$qt/bin/qt-cmake" ]; then
    echo "Windows stage skipped: no Qt for Windows in $qt (scripts/windows.sh builds it)"
    exit 0
fi

"$top/scripts/deps.sh" "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"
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
ls -l "$top"/build-windows/packages/zumat-*
