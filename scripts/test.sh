#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs every check once.
#
#   scripts/test.sh          run it all
#   scripts/test.sh --help   this text
#
# The steps, in this order; the first that fails ends the run:
#   1. the packages the builds and the tests need, installed when missing;
#   2. the ci preset (build-asan): zumat and every test built with AddressSanitizer and
#      UndefinedBehaviorSanitizer, warnings as errors;
#   3. the whole suite on it, leak checker on (formatting and shellcheck included);
#   4. a 60-second libFuzzer run on the calculator (ci-fuzz.sh, the fuzz preset);
#   5. the release preset (build/, what run.sh builds and the package holds);
#   6. the packaging checks on it (ci-packaging.sh);
#   7. the Windows build, its tests under Wine and its packages with their checks
#      (windows.sh).
# Apart from installing missing build and test packages it changes nothing on the machine.
# At the end, also after a failure, it lists every step with its time and its checks (or
# "not run"), and as its very last line how many checks passed and failed: "N passed,
# M failed" (each test ctest ran, each packaging check, the fuzzing run; a step that fails
# without a failed check, such as a build, counts as one failure).
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"
check_options -- "$@"
[ $# -eq 0 ] || usage_error "takes no arguments: $*"
# shellcheck source=steps.sh
source "$top/scripts/steps.sh"

run_tests() { (cd "$top" && ctest --preset ci); }

# The build, the programs the tests on Xvfb and weston use, and the two checkers.
add_step "packages" "$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb x11-utils weston \
    qt6-wayland ibus ibus-anthy xdotool xclip dbus-daemon at-spi2-core python3-pyatspi \
    clang-format shellcheck
add_step "sanitizer build (ci preset)" build_preset ci
add_step "every test on it" run_tests
add_step "fuzzing" "$top/scripts/ci-fuzz.sh"
add_step "release build" build_preset release
add_step "packaging checks" "$top/scripts/ci-packaging.sh" "$top/build"
add_step "Windows: cross build, tests under Wine, packages" "$top/scripts/windows.sh"
run_steps
