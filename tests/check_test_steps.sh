#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command's record of its steps (scripts/steps.sh), run on made-up steps that
# print what the real ones print: each check counts once (a test's own "FAIL:" lines in
# ctest's report are not added to ctest's count), a step that fails without a failed check
# counts as one failure, the steps after a failed one show as "not run", the run ends
# with the failed step's status, and the last line is the totals.
#
#   tests/check_test_steps.sh [source dir]     (default: the folder above this script)
# shellcheck source=../scripts/strict.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/strict.sh"
top=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the steps print. ctest's report, as in a run where 25 of 29 tests failed and two
# of the failed tests printed "FAIL:" and "ok:" lines of their own, one of them a count
# line as ctest's.
cat >"$work/ctest-failed" <<'EOF'
Test project /home/someone/my projects/zumat/build-asan
      Start  1: format
 1/29 Test  #1: format ...........................   Passed    0.51 sec
      Start  2: smoke_wayland
 2/29 Test  #2: smoke_wayland ....................***Failed    0.20 sec
FAIL: weston did not start
FAIL: no window
ok: the display was found
      Start  3: atspi_xvfb
 3/29 Test  #3: atspi_xvfb .......................***Failed    0.30 sec
FAIL: the bus is missing
100% tests passed, 0 tests failed out of 1

14% tests passed, 25 tests failed out of 29

Total Test time (real) =   2.00 sec

The following tests FAILED:
	  2 - smoke_wayland (Failed)
	  3 - atspi_xvfb (Failed)
EOF
cat >"$work/ctest-passed" <<'EOF'
Test project /tmp/テスト/zumat/build-asan
    Start 1: test_calc
1/3 Test #1: test_calc ..........   Passed    0.10 sec
ok: printed by a test that passed
100% tests passed, 0 tests failed out of 3

Total Test time (real) =   0.30 sec
EOF
cat >"$work/packaging-passed" <<'EOF'
Installing: lintian
ok: the desktop entry validates
ok: the package is byte-identical when built again
EOF
cat >"$work/packaging-failed" <<'EOF'
ok: the desktop entry validates
FAIL: lintian reports a warning
ok: the package is byte-identical when built again
EOF
cat >"$work/quiet" <<'EOF'
Installing: xvfb weston
EOF
cat >"$work/fuzzing" <<'EOF'
Fuzzing fuzz_calc for 60 s
Done 1234567 runs in 61 second(s)
EOF
cat >"$work/build-failed" <<'EOF'
calc/calc.cpp:1:1: error: 'garbage' does not name a type
gmake: *** [Makefile:146: all] Error 2
EOF

# Runs the steps given as "title|log|status" and prints the summary, times blanked, and
# the status the run ended with.
run() {
    local step status=0
    (
        # shellcheck source=../scripts/steps.sh
        source "$top/scripts/steps.sh"
        for step in "$@"; do
            IFS='|' read -r title log code <<<"$step"
            # shellcheck disable=SC2016 # the arguments of bash -c
            add_step "$title" bash -c 'cat "$1"; exit "$2"' step "$work/$log" "$code"
        done
        run_steps
    ) >"$work/out" 2>&1 || status=$?
    sed -n '/^=== summary$/,$p' "$work/out" | sed -E 's/^ *[0-9]+ s  /N s  /'
    echo "status $status"
}

faults=0
expect() { # name, then the expected summary on standard input; the summary after it
    local name=$1
    shift
    cat >"$work/expected"
    run "$@" >"$work/got"
    if ! diff -u "$work/expected" "$work/got" >"$work/diff"; then
        echo "FAIL: $name: the summary differs (- expected, + got):" >&2
        cat "$work/diff" "$work/out" >&2
        faults=$((faults + 1))
    fi
}

expect "every step passes" \
    "packages|quiet|0" "every test|ctest-passed|0" "fuzzing|fuzzing|0" \
    "packaging|packaging-passed|0" "Windows|quiet|0" <<'EOF'
=== summary
N s  passed   packages
N s  passed   every test (3 passed, 0 failed)
N s  passed   fuzzing (1 passed, 0 failed)
N s  passed   packaging (2 passed, 0 failed)
N s  passed   Windows
N s  in all
6 passed, 0 failed
status 0
EOF

expect "the tests fail: their own FAIL lines do not count, the rest is not run" \
    "packages|quiet|0" "every test|ctest-failed|8" "fuzzing|fuzzing|0" \
    "Windows|quiet|0" <<'EOF'
=== summary
N s  passed   packages
N s  FAILED   every test (4 passed, 25 failed)
          not run  fuzzing
          not run  Windows
N s  in all
4 passed, 25 failed
status 8
EOF

expect "a build that fails is one failure" \
    "build|build-failed|2" "every test|ctest-passed|0" <<'EOF'
=== summary
N s  FAILED   build (0 passed, 1 failed)
          not run  every test
N s  in all
0 passed, 1 failed
status 2
EOF

expect "the packaging checks' own lines count, added to the tests'" \
    "every test|ctest-passed|0" "packaging|packaging-failed|1" "Windows|quiet|0" <<'EOF'
=== summary
N s  passed   every test (3 passed, 0 failed)
N s  FAILED   packaging (2 passed, 1 failed)
          not run  Windows
N s  in all
5 passed, 1 failed
status 1
EOF
[ "$faults" -eq 0 ]
echo "the steps' summary counts each check once and names the steps not run"
