#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs every check once.
#   1. the ci preset (build-asan): zumat and every test built with AddressSanitizer and
#      UndefinedBehaviorSanitizer, warnings as errors; the whole suite, leak checker on
#      (formatting and shellcheck included);
#   2. a 60-second libFuzzer run on the calculator (ci-fuzz.sh, the fuzz preset);
#   3. the release preset (build/, what run.sh builds and the package holds) and the
#      packaging checks on it (ci-packaging.sh);
#   4. the Windows build, its tests under Wine and its packages with their checks
#      (windows.sh): under CI (CI=true) always, building the Qt for Windows first when it
#      is not in its cache; elsewhere only when it is.
# Apart from installing missing build and test packages it changes nothing on the machine.
# At the end, also after a failure, it prints how long each step took and, as its very
# last line, how many checks passed and failed: "N passed, M failed" (the tests ctest ran,
# the packaging checks, the fuzzing run; a build that fails counts as one failure).
# shellcheck source=strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/strict.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
source "$top/scripts/common.sh"

times=()
passed=0
failed=0
log=$(mktemp)
step() { # title command [args...]
    local title=$1 start=$SECONDS status=0
    shift
    echo "=== $title"
    "$@" 2>&1 | tee "$log" || status=$?
    times+=("$(printf '%5d s  %s' $((SECONDS - start)) "$title")")
    count_checks "$status"
    return "$status"
}
# Adds a step's checks, read off its output, to the totals.
count_checks() { # exit status of the step
    local summary ok fail tests tests_failed
    summary=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log")
    ok=$(grep -c '^ok: ' "$log" || true)
    fail=$(grep -c '^FAIL: ' "$log" || true)
    if [ -n "$summary" ]; then # ctest, and the checks after it (the Windows stage)
        read -r tests_failed tests <<<"$summary"
        ok=$((ok + tests - tests_failed))
        fail=$((fail + tests_failed))
    elif grep -qE '^Done [0-9]+ runs in' "$log"; then # libFuzzer ran its time out
        ok=1
    fi
    [ "$1" -eq 0 ] || [ "$fail" -gt 0 ] || fail=1
    passed=$((passed + ok))
    failed=$((failed + fail))
}
summary() {
    rm -f "$log"
    printf '%s\n' "${times[@]}"
    echo "$(printf '%5d s' "$SECONDS")  in all"
    echo "$passed passed, $failed failed"
}
trap summary EXIT
run_tests() { (cd "$top" && ctest --preset ci); }

# The build, the programs the tests on Xvfb and weston use, and the two checkers.
step "packages" "$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" xvfb x11-utils weston \
    qt6-wayland ibus ibus-anthy xdotool xclip dbus-daemon at-spi2-core python3-pyatspi \
    clang-format shellcheck
step "sanitizer build (ci preset)" build_preset ci
step "every test on it" run_tests
step "fuzzing" "$top/scripts/ci-fuzz.sh"
step "release build" build_preset release
step "packaging checks" "$top/scripts/ci-packaging.sh" "$top/build"
# The Windows build takes Qt for Windows from its cache. Without the cache the step says
# in one line that it was skipped, except under CI, which builds that Qt first (about
# 45 minutes on two idle cores) so that every commit is tested on Windows too.
step "Windows: cross build, tests under Wine, packages" "$top/scripts/windows.sh" --if-cached

echo "=== all checks passed"
