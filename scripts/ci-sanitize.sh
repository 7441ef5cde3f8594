#!/usr/bin/env bash
# Builds zumat and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# (ZUMAT_SANITIZE=ON) in a build directory of its own (ZUMAT_SANITIZE_BUILD, default
# build-asan) and runs the whole test suite, the input storm included, with the leak
# checker on. Only Qt-internal leaks are suppressed, one by one, in tests/lsan.supp; any
# report from zumat's own code fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/common.sh"
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb xauth x11-utils weston qt6-wayland
dir=${ZUMAT_SANITIZE_BUILD:-$top/build-asan}
configure_and_build "$dir" -DZUMAT_SANITIZE=ON -DBUILD_TESTING=ON

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
ctest --output-on-failure --timeout 900 --no-tests=error
