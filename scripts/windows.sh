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
check_options --if-cached -- "$@"
[ $# -le 1 ] || usage_error "too many arguments: $*"

"$top/scripts/deps.sh" "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}"

# The build made of Windows' own controls: always.
echo "=== Windows (system controls): build-win32/"
build_preset windows-native
"$top/win32/tests/check_exe.sh" "$top/build-win32/zumat.exe"
(cd "$top" && tests/with_xvfb.sh ctest --preset windows-native)

qt=$("$top/scripts/windows-qt.sh" --path)
if [ "${1:-}" = --if-cached ] && [ ! -x "$qt/bin/qt-cmake" ]; then
    if [ "${CI:-}" != true ]; then
        echo "Windows (Qt) stage skipped: no Qt for Windows in $qt (scripts/windows.sh builds it)"
        exit 77
    fi
    echo "Windows (Qt) stage: no Qt for Windows in $qt; building it first (CI=true)"
fi
echo "=== Windows (Qt): build-windows/"
ZUMAT_WINDOWS_QT=$("$top/scripts/windows-qt.sh")
export ZUMAT_WINDOWS_QT
# The build and the tests' Wine prefix take about 1.1 GB: the room there is for them.
df -h "$top" "$(dirname "$ZUMAT_WINDOWS_QT")" || true
build_preset windows
exe=$top/build-windows/zumat.exe
"$top/scripts/check-windows-exe.sh" "$exe"
# One display for every test: Wine's desktop and clipboard belong to one X server.
(cd "$top" && tests/with_xvfb.sh ctest --preset windows)
# Every DLL zumat.exe loads at start, planted beside it and in the start folder
# (tests/planted_dll_loaded_wine.sh): the Qt zumat.exe takes those of its static imports
# that are no KnownDLLs (Wine takes authz, userenv, dwmapi, ... from its folder).
# Until a zumat.exe that imports KnownDLLs only replaces it (and turns the test on in
# ctest: ZUMAT_TEST_PLANTED_DLL_LOADED), the stage shows what it took and stops only when
# the test did not get as far as that finding.
if planted=$("$top/tests/with_xvfb.sh" "$top/tests/planted_dll_loaded_wine.sh" "$exe" \
    "$top/build-windows/tests/planted/thai.dll" 2>&1); then
    echo "planted DLLs: the Qt zumat.exe took none; turn ZUMAT_TEST_PLANTED_DLL_LOADED on"
elif grep -q '^zumat.exe imports DLLs that are no KnownDLLs' <<<"$planted"; then
    echo "planted DLLs (known, issue 34):"
    grep -E "^zumat\.exe (took|imports) |^  [^ ]+ \(the (program's|current) folder\)$" <<<"$planted"
else
    echo "planted DLLs: the test did not run to the end:" >&2
    grep -v '^fixme:' <<<"$planted" | tail -n 15 >&2
    exit 1
fi
build_preset windows --target windows_packages
"$top/tests/with_xvfb.sh" "$top/tests/installer_wine.sh" \
    "$top"/build-windows/packages/zumat-*-windows-x64-setup.exe
ls -l "$top"/build-windows/packages/zumat-* "$top"/build-windows/packages/SHA256SUMS
"$top/scripts/check-windows-packages.sh" "$top/build-windows"
