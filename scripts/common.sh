# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts: the packages a build needs, a build from a preset of
# CMakePresets.json, zumat's cache, and the checks' report.

# shellcheck disable=SC2034 # read by the scripts that source this file
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev libxcb1-dev fonts-ipafont-gothic)

build_preset() { # preset [extra arguments of cmake --build...]
    local preset=$1 source_dir
    shift
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    # Presets are read from the current folder.
    (
        cd "$source_dir" || exit 1
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" --parallel "$(nproc)" "$@"
    )
}

# The Windows cross build (scripts/windows.sh): the compiler, the build tool, Debian's host
# Qt tools (moc, rcc, uic), dpkg-dev to fetch Qt's source, NSIS and zip for the packages,
# osslsigncode to sign them; then what runs and checks the result: Wine on Xvfb, xdotool,
# xclip and import for the smoke test, icoutils to read the exe's resources, the Japanese
# font Wine draws with, openssl and unzip for the signing check, 7z to unpack the installer
# for the build-path check.
# shellcheck disable=SC2034
WINDOWS_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev
    qt6-base-dev-tools dpkg-dev nsis zip osslsigncode)
# shellcheck disable=SC2034
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xdotool xclip x11-utils imagemagick icoutils
    fonts-ipafont-gothic openssl unzip p7zip-full)

# zumat's cache, outside the clone: the Qt for Windows and the Wine prefix the Windows
# programs run in. ZUMAT_CACHE moves it.
# shellcheck disable=SC2034
ZUMAT_CACHE_DIR=${ZUMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zumat}

# The checks' report (ci-packaging.sh, check-windows-packages.sh): a line "ok: ..." for each
# check that passed, "FAIL: ..." for each that failed, as test.sh counts them; failures
# holds the count of the failed ones.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
