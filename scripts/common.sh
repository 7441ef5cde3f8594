# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts: their usage and options, the packages a build needs, a build from
# a preset of CMakePresets.json, and the checks' report.

# A script's usage is its opening comment: the lines after the shebang and the licence, up
# to the first line that is no comment or is a directive to shellcheck.
usage() {
    awk 'NR == 1 && /^#!/ { next }
         /SPDX-License-Identifier/ { next }
         !/^#/ || /^# shellcheck / { exit }
         { sub(/^# ?/, ""); print }' "$0"
}
usage_error() { # message
    {
        echo "$(basename "$0"): $1"
        usage
    } >&2
    exit 2
}
# Answers -h and --help with the usage, and any other argument that starts with "-" and is
# not one of the script's own options with the usage on standard error and status 2; either
# way the script ends there, having done nothing. The arguments after "--" are not looked at.
check_options() { # the script's options... -- its arguments...
    local options=() arg
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    for arg in "$@"; do
        case $arg in
        --) return 0 ;;
        -h | --help)
            usage
            exit 0
            ;;
        -*) [[ " ${options[*]} " == *" $arg "* ]] || usage_error "unknown option: $arg" ;;
        esac
    done
}

# shellcheck disable=SC2034 # read by the scripts that source this file
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev libxcb1-dev fonts-ipafont-gothic)

build_preset() { # preset [extra arguments of cmake --build...]
    local preset=$1 source_dir
    shift
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    # Presets are read from the current folder. Chained with &&, as test.sh runs this where
    # a failure does not stop a function (on the left of ||).
    (
        cd "$source_dir" && configure_preset "$preset" &&
            cmake --build --preset "$preset" --parallel "$(nproc)" "$@"
    )
}

# configure_preset <preset>: cmake --preset, and again afresh when the build folder was
# first configured while its compiler was missing: CMake then keeps the build types' flags
# empty in the cache for good (a MinSizeRel build at -O0), which a later configure, with
# the compiler there, does not mend.
configure_preset() {
    local out folder
    out=$(cmake --preset "$1") || {
        printf '%s\n' "$out"
        return 1
    }
    folder=$(sed -n 's/^-- Build files have been written to: //p' <<<"$out")
    if [ -n "$folder" ] && grep -qx 'CMAKE_CXX_FLAGS_DEBUG:STRING=' "$folder/CMakeCache.txt"; then
        echo "$folder was configured while its compiler was missing: configuring it afresh" >&2
        cmake --preset "$1" --fresh >/dev/null
    fi
}

# The Windows cross build (scripts/windows.sh): the compiler, the build tool, NSIS and zip
# for the packages, osslsigncode to sign them; then what runs and checks the result: Wine
# on Xvfb, xdotool, xclip and import for the smoke test, icoutils to read the exe's
# resources, the Japanese font Wine draws with, python3 for the doctored copies, openssl
# and unzip for the signing check, 7z to unpack the installer for the build-path check.
# shellcheck disable=SC2034
WINDOWS_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix nsis zip osslsigncode)
# shellcheck disable=SC2034
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xdotool xclip x11-utils imagemagick icoutils
    fonts-ipafont-gothic python3 openssl unzip p7zip-full)

# The checks' report (ci-packaging.sh, check-windows-packages.sh): a line "ok: ..." for each
# check that passed, "FAIL: ..." for each that failed, as test.sh counts them; failures
# holds the count of the failed ones.
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
