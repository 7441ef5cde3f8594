#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs every check once.
#   1. the ci preset (build-asan): zumat and every test built with AddressSanitizer and
#      UndefinedBehaviorSanitizer, warnings as errors; the whole suite, leak checker on
#      (formatting and shellcheck included);
#   2. a 60-second libFuzzer run on the calculator (ci-fuzz.sh, the fuzz preset);
#   3. the release preset (build/, what run.sh builds and the package holds) and the
#      packaging checks on it (ci-packaging.sh);
#   4. the Windows build, its tests under Wine and its packages (windows.sh), when the
#      Qt for Windows it needs is in its cache.
# Apart from installing missing build and test packages it changes nothing on the machine.
# At the end it prints how long each step took.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"

times=()
step() { # title command [args...]
    local title=$1 start=$SECONDS
    shift
    echo "=== $title"
    "$@"
    times+=("$(printf '%5d s  %s' $((SECONDS - start)) "$title")")
}
run_tests() { (cd "$top" && ctest --preset ci); }

# The build, the programs the tests on Xvfb and weston use, and the two checkers.
step "packages" "$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb x11-utils weston \
    qt6-wayland ibus ibus-anthy xdotool dbus-daemon at-spi2-core python3-pyatspi \
    clang-format shellcheck
step "sanitizer build (ci preset)" build_preset ci
step "every test on it" run_tests
step "fuzzing" "$top/scripts/ci-fuzz.sh"
step "release build" build_preset release
step "packaging checks" "$top/scripts/ci-packaging.sh" "$top/build"
# The Windows build takes Qt for Windows from its cache (scripts/windows.sh builds that
# Qt, over half an hour); without the cache the step says it was skipped.
step "Windows: cross build, tests under Wine, packages" "$top/scripts/windows.sh" --if-cached

echo "=== all checks passed"
printf '%s\n' "${times[@]}"
echo "$(printf '%5d s' "$SECONDS")  in all"
