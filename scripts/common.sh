# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts: the packages a build needs, and a build from a preset of
# CMakePresets.json.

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
